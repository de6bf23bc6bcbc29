#include "EventWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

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
    // Everything the server had sent was taken by the last pump, so the
    // connection becomes readable exactly when something new arrives. The
    // timeout lets SDL's periodic housekeeping (such as keeping the screen
    // saver off) run now and then.
    pollfd connectionReady = {connection, POLLIN, 0};
    poll(&connectionReady, 1, IdleWakeMillis);
}
