#include <SDL.h>

#include "Table.h"

void Table::setScreen(SDL_Surface* display) {
    screen = display;
    savedScreen = SDL_CreateRGBSurface(0, display->w, display->h, 32, 0, 0, 0, 0);
}

// The table is a static object, so at exit this runs after SDL_Quit (which is
// registered with atexit during main). Freeing a plain software surface needs
// no video subsystem, so it is safe in either order.
Table::~Table() {
    if (savedScreen) SDL_FreeSurface(savedScreen);
    savedScreen = nullptr;
}
