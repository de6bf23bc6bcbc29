/*
 * Forwards each call to the next SDL_Flip in library search order, looked up once, then sleeps for
 * flipDelay before returning its result.
 */
#include "SlowFlips.h"

#include <SDL.h>
#include <dlfcn.h>

#include <thread>

namespace cardrender {
std::chrono::microseconds flipDelay{0};
}

extern "C" int SDL_Flip(SDL_Surface* screen) {
    using Flip = int (*)(SDL_Surface*);
    static const auto sdlFlip = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    const int result = sdlFlip(screen);
    if (cardrender::flipDelay.count() > 0) std::this_thread::sleep_for(cardrender::flipDelay);
    return result;
}
