#include "EventWait.h"

#include <SDL.h>
#include <dlfcn.h>

#include "graphics/Timing.h"
#include "input/EventQueue.h"

namespace {

// SDL 1.2's own wait looks at its queue every 10 ms. Beneath the 1.2 API
// sdl12-compat runs SDL 2, whose wait sleeps on the connection of whatever
// display it drives (X11 or Wayland) until the connection has something to
// say. Null when the game runs on a library without it.
using WaitEventTimeout = int (*)(void* event, int timeoutMillis);

WaitEventTimeout displayWait() {
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    return sdl2 ? reinterpret_cast<WaitEventTimeout>(dlsym(sdl2, "SDL_WaitEventTimeout")) : nullptr;
}

} // namespace

namespace {

// A timeout of -1 waits on SDL 1.2's own wait where the display's is missing.
void waitFor(int timeoutMillis) {
    static const WaitEventTimeout wait = displayWait();
    if (!wait) {
        if (timeoutMillis < 0)
            SDL_WaitEvent(nullptr);
        else
            SDL_Delay(static_cast<Uint32>(timeoutMillis < 10 ? timeoutMillis : 10));
        return;
    }
    // A pump on the way here (settling a partial present, say) may have moved
    // input from the display into the 1.2 queue, where nothing would end the
    // wait below: SDL 2 waits only for what its own queue lacks.
    SDL_PumpEvents();
    if (eventQueued(SDL_ALLEVENTS)) return;
    // Given no event to fill, SDL 2 takes nothing out of its queue; the event
    // loop then takes the input through the 1.2 API. The timeout lets SDL's
    // periodic housekeeping (such as keeping the screen saver off) run now
    // and then.
    wait(nullptr, timeoutMillis < 0 ? IdleWakeMillis : timeoutMillis);
}

} // namespace

void waitForInput() { waitFor(-1); }

void waitForInputAtMost(int millis) { waitFor(millis); }
