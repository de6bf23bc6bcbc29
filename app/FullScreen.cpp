#include "FullScreen.h"

#ifdef SOLVANE_HAVE_X11

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window manager that follows the desktop standards names its own window
// on the root window, which is how SDL's full-screen request would be heard.
bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &value);
    const bool named = status == Success && type == XA_WINDOW && count == 1;
    if (value) XFree(value);
    return named;
}

} // namespace

void coverScreenWithoutWindowManager() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    // An X request about no window would be a protocol error, which Xlib's
    // default handler answers by ending the game.
    if (!display || !info.info.x11.window || windowManagerRuns(display)) return;
    info.info.x11.lock_func();
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, info.info.x11.window, 0, 0,
                      static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    XFlush(display);
    info.info.x11.unlock_func();
}

#else

void coverScreenWithoutWindowManager() {}

#endif
