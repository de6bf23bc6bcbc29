// Maps an 800x600 window at the screen's corner, fills it with the table
// colour and waits for Escape or the window manager's close request: the least
// any X program that shows the table can do, with no toolkit between it and
// the server. bench/run compares the game's start-up, memory and idling with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "graphics/SheetLayout.h"

namespace {

constexpr int WindowWidth = 800, WindowHeight = 600;

// XColor channels are 16 bits wide.
constexpr unsigned short wide(unsigned short channel) { return channel * 257; }

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    XColor table{};
    table.red = wide(TableColour.r);
    table.green = wide(TableColour.g);
    table.blue = wide(TableColour.b);
    if (!XAllocColor(display, DefaultColormap(display, screen), &table)) return 1;

    // No background: the server leaves the window's pixels alone until the
    // program paints, so the first picture is the program's own work.
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WindowWidth,
                                        WindowHeight, 0, BlackPixel(display, screen), table.pixel);
    XSetWindowBackgroundPixmap(display, window, None);
    XStoreName(display, window, "Xlib floor");
    // A window manager would otherwise place the window where it likes.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.width = WindowWidth;
    hints.height = WindowHeight;
    XSetWMNormalHints(display, window, &hints);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, table.pixel);
    XMapWindow(display, window);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) {
            XFillRectangle(display, window, gc, event.xexpose.x, event.xexpose.y,
                           event.xexpose.width, event.xexpose.height);
            XFlush(display);
        } else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Escape) {
            break;
        } else if (event.type == ClientMessage &&
                   static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
            break;
        }
    }
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
