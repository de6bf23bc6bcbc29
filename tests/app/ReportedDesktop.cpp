#include "ReportedDesktop.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

const char* reportedDesktop() {
    const char* desktop = std::getenv(ReportedDesktopVariable);
    return desktop && *desktop ? desktop : nullptr;
}

// Stands in front of SDL's own, which reports the dummy display's 1024x768:
// the game fits its table to the size reported before it sets a video mode
// (app/Game.cpp). SDL then shows a mode of that size in its 1024x768 window,
// scaled, as a desktop of another shape would.
extern "C" const SDL_VideoInfo* SDL_GetVideoInfo(void) {
    using GetVideoInfo = const SDL_VideoInfo* (*)();
    static const auto sdlGetVideoInfo =
        reinterpret_cast<GetVideoInfo>(dlsym(RTLD_NEXT, "SDL_GetVideoInfo"));
    const SDL_VideoInfo* info = sdlGetVideoInfo();
    const char* desktop = reportedDesktop();
    static SDL_VideoInfo reported;
    if (!info || !desktop || SDL_GetVideoSurface()) return info;
    reported = *info;
    if (std::sscanf(desktop, "%dx%d", &reported.current_w, &reported.current_h) != 2) return info;
    return &reported;
}
