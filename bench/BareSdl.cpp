// Opens the display mode the game opens, presents one frame of the table
// colour and waits for Escape or a quit request: the least any SDL 1.2
// program can do there. On a screen larger than the table both ways that is
// the desktop's own size, which SDL reports only before the first mode is set;
// elsewhere the table's. The sizes and the colour are the game's own
// constants; nothing of it is linked.
#include <SDL.h>

#include "app/Game.h"
#include "graphics/SheetLayout.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0) return 1;
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    const bool larger =
        desktop && desktop->current_w > TableWidth && desktop->current_h > TableHeight;
    SDL_Surface* display = SDL_SetVideoMode(larger ? desktop->current_w : TableWidth,
                                            larger ? desktop->current_h : TableHeight, DisplayDepth,
                                            SDL_FULLSCREEN | SDL_HWPALETTE);
    if (!display) return 1;
    SDL_WM_SetCaption("Bare SDL", nullptr);
    SDL_FillRect(display, nullptr,
                 SDL_MapRGB(display->format, TableColour.r, TableColour.g, TableColour.b));
    SDL_Flip(display);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) break;
    }
    SDL_Quit();
    return 0;
}
