/*
 * Counts the game's presents by defining SDL's two display calls itself, then forwards each to the
 * real one unless showing is switched off.
 */
#include "CountedPresents.h"

#include <SDL.h>
#include <dlfcn.h>

Presents presents;

namespace {

// SDL's flip updates the whole display through its own SDL_UpdateRects, which
// is not a present of the game's.
bool flipping = false;

} // namespace

extern "C" int SDL_Flip(SDL_Surface* screen) {
    using Flip = int (*)(SDL_Surface*);
    // RTLD_NEXT finds the definition after this one; calling SDL_Flip by name would recurse.
    static const auto sdlFlip = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    ++presents.frames;
    // Zero is SDL_Flip's success value, so the caller sees a normal flip.
    if (!presents.shownBySdl) return 0;
    flipping = true;
    const int result = sdlFlip(screen);
    flipping = false;
    return result;
}

extern "C" void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
    using UpdateRects = void (*)(SDL_Surface*, int, SDL_Rect*);
    static const auto sdlUpdateRects =
        reinterpret_cast<UpdateRects>(dlsym(RTLD_NEXT, "SDL_UpdateRects"));
    // Areas updated from inside a flip were already counted as a frame.
    if (!flipping) {
        ++presents.partial;
        for (int i = 0; i < count; ++i)
            if (rects[i].w == screen->w && rects[i].h == screen->h) ++presents.wholeScreenAreas;
    }
    if (presents.shownBySdl) sdlUpdateRects(screen, count, rects);
}
