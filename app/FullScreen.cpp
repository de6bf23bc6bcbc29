#include "FullScreen.h"

#ifdef SOLVANE_HAVE_X11

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

} // namespace

void coverScreenWithoutWindowManager() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    // An X request about no window would be a protocol error, which Xlib's
    // default handler answers by ending the game.
    if (!display || !info.info.x11.window) return;
    info.info.x11.lock_func();
    if (!windowManagerRuns(display)) {
        const int screen = DefaultScreen(display);
        XMoveResizeWindow(display, info.info.x11.window, 0, 0,
                          static_cast<unsigned>(DisplayWidth(display, screen)),
                          static_cast<unsigned>(DisplayHeight(display, screen)));
        XFlush(display);
    }
    info.info.x11.unlock_func();
}

#else

void coverScreenWithoutWindowManager() {}

#endif
