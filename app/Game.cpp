#include "Game.h"

#include <cstdio>
#include <cstdlib>

#include "Klondike.h"
#include "RenderingPath.h"
#include "graphics/DeckSheet.h"

Table table;
SDL_Surface* displaySurface = nullptr;
BitmapFont* font1 = nullptr;
BitmapFont* font2 = nullptr;
bool dragging = false;

void setUpGame() {
    SDL_WM_SetCaption("Solvane", nullptr);
    // The game draws no text; a font that fails to load simply stays null.
    font1 = loadFont("font/data/font1");
    font2 = loadFont("font/data/font2");
    // Without a sheet the game still runs; its card blits draw nothing.
    loadDeckSheet(displaySurface);
    table.setScreen(displaySurface);
    addKlondikePiles(table);
}

int runGame() {
    chooseRenderingPath();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0) {
        printf("Unable to initialize SDL: %s\n", SDL_GetError());
        exit(1);
    }
    atexit(SDL_Quit);
    displaySurface =
        SDL_SetVideoMode(DisplayWidth, DisplayHeight, DisplayDepth, SDL_FULLSCREEN | SDL_HWPALETTE);
    if (!displaySurface) {
        printf("Unable to set 0x0 video: %s\n", SDL_GetError());
        exit(1);
    }
    setUpGame();
    dealNewGame();
    table.draw();

    if (runEventLoop() == LoopEnd::QuitRequest) return 0;
    freeFont(font1);
    freeFont(font2);
    font1 = nullptr;
    font2 = nullptr;
    return 0;
}
