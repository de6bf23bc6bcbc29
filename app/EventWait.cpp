#include "EventWait.h"

#include <SDL.h>

#ifdef SOLVANE_HAVE_X11

#include <SDL_syswm.h>
#include <poll.h>

#include "graphics/EventQueue.h"
#include "graphics/Timing.h"

namespace {

// -1 when the display is not reached through an X connection.
int displayConnection() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

} // namespace

void waitForInput() {
    static const int connection = displayConnection();
    if (connection < 0) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // A pump on the way here (settling a partial present, say) may have moved
    // input from the connection into SDL's queue, where nothing would wake the
    // sleep below. Pumping once more also empties Xlib's own buffer, so the
    // connection becomes readable exactly when something new arrives.
    SDL_PumpEvents();
    if (eventQueued(SDL_ALLEVENTS)) return;
    // The timeout lets SDL's periodic housekeeping (such as keeping the screen
    // saver off) run now and then.
    pollfd connectionReady = {connection, POLLIN, 0};
    poll(&connectionReady, 1, IdleWakeMillis);
}

#else

void waitForInput() { SDL_WaitEvent(nullptr); }

#endif
