// Asks a window to close the way a window manager's close button does: a
// WM_DELETE_WINDOW client message of type WM_PROTOCOLS, sent straight to the
// window. The end-to-end tests run without a window manager, so nothing else
// would turn a close into that message.
//
// Usage: solvane_send_close_request WINDOW-ID (decimal, or hex with 0x).
// Exit status: 0 sent, 1 no display or the send failed, 2 bad usage,
// 3 the window does not take WM_DELETE_WINDOW (a real window manager would
// then kill its client instead of asking).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool takesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || protocols[i] == deleteWindow;
    XFree(protocols);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (*end != '\0' || window == 0) {
        std::fprintf(stderr, "not a window id: %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takesDeleteWindow(display, window, deleteWindow)) {
        std::fprintf(stderr, "window %s does not list WM_DELETE_WINDOW\n", argv[1]);
        XCloseDisplay(display);
        return 3;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    // Closing the connection flushes the request; without it the message may never leave.
    XCloseDisplay(display);
    if (!sent) {
        std::fprintf(stderr, "XSendEvent failed\n");
        return 1;
    }
    return 0;
}
