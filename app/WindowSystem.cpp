#include "WindowSystem.h"

#ifdef SOLVANE_HAVE_X11

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int noteError(Display*, XErrorEvent*) { return 0; }

// The window that `window`'s _NET_SUPPORTING_WM_CHECK names, or None: no such
// property, or no such window any more.
Window checkWindowOf(Display* display, Window window, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &value);
    Window named = None;
    if (status == Success && type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<const Window*>(value);
    if (value) XFree(value);
    return named;
}

// A window manager that follows the desktop standards names a window of its
// own on the root window, and that window names itself: that is how SDL's
// full-screen request would be heard. A manager that died (killed, crashed)
// in a session that goes on leaves the root window's mark behind, naming a
// window that went with it, or by now another client's.
bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window named = checkWindowOf(display, DefaultRootWindow(display), check);
    if (named == None) return false;
    // Asking about a window that is gone is an X error, which Xlib's default
    // handler answers by ending the game; here it only means "no manager".
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(noteError);
    const bool namesItself = checkWindowOf(display, named, check) == named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return namesItself;
}

// The game's X11 window and display, locked for the caller while it is held.
class X11Window {
  public:
    X11Window() {
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
        // An X request about no window would be a protocol error, which
        // Xlib's default handler answers by ending the game.
        if (!info.info.x11.display || !info.info.x11.window) return;
        display = info.info.x11.display;
        window = info.info.x11.window;
        info.info.x11.lock_func();
    }
    ~X11Window() {
        if (display) info.info.x11.unlock_func();
    }
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    Display* display = nullptr;
    Window window = None;

  private:
    SDL_SysWMinfo info;
};

} // namespace

void coverScreenWithoutWindowManager() {
    X11Window x11;
    if (!x11.display || windowManagerRuns(x11.display)) return;
    const int screen = DefaultScreen(x11.display);
    XMoveResizeWindow(x11.display, x11.window, 0, 0,
                      static_cast<unsigned>(DisplayWidth(x11.display, screen)),
                      static_cast<unsigned>(DisplayHeight(x11.display, screen)));
    XFlush(x11.display);
}

bool shownWindowSize(int& width, int& height) {
    X11Window x11;
    XWindowAttributes attributes;
    if (!x11.display || !XGetWindowAttributes(x11.display, x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool screenSize(int& width, int& height) {
    X11Window x11;
    XWindowAttributes attributes;
    // Asked of the server: Xlib's own record of the screen's size is the one
    // it learned when it connected.
    if (!x11.display ||
        !XGetWindowAttributes(x11.display, DefaultRootWindow(x11.display), &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

void limitWindowSize(int minimumWidth, int minimumHeight) {
    X11Window x11;
    XSizeHints* hints = x11.display ? XAllocSizeHints() : nullptr;
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(x11.display, x11.window, hints, &supplied);
    hints->flags |= PMinSize;
    hints->min_width = minimumWidth;
    hints->min_height = minimumHeight;
    XSetWMNormalHints(x11.display, x11.window, hints);
    XFree(hints);
    XFlush(x11.display);
}

void centreWindow() {
    X11Window x11;
    XWindowAttributes window, root;
    if (!x11.display || !XGetWindowAttributes(x11.display, x11.window, &window) ||
        !XGetWindowAttributes(x11.display, DefaultRootWindow(x11.display), &root))
        return;
    XMoveWindow(x11.display, x11.window, (root.width - window.width) / 2,
                (root.height - window.height) / 2);
    XFlush(x11.display);
}

#else

void coverScreenWithoutWindowManager() {}
bool shownWindowSize(int&, int&) { return false; }
bool screenSize(int&, int&) { return false; }
void limitWindowSize(int, int) {}
void centreWindow() {}

#endif
