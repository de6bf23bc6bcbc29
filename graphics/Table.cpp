// The screen's Table: the model's piles and lifted cards (CardTable), shown.
// Its parts live where their job does:
//   Table.cpp         the surfaces it owns: the display it draws on, the saved
//                     copy of the screen that drag steps and the glide repair
//                     from
//   TableDrawing.cpp  painting: a pile, the whole table, with or without a flip
//   DragDrop.cpp      the pick-up (after the model's liftCards), drag steps and
//                     the drop (after the model's landLiftedCards)
//   MoveAnimation.cpp the glide of a drop to where its cards landed
//   ImageMove.cpp     moving a picture over the saved copy, shared by the drag
//                     and the glide
//   HintDrawing.cpp   a hint's marks over the table
#include <SDL.h>

#include <cstdlib>

#include "Table.h"

void Table::setScreen(SDL_Surface* display) {
    freeSavedScreen();
    screen = display;
    // Nothing reads the saved screen before a pick-up has copied the display
    // into it. SDL would clear a surface of its own at once, making it all
    // resident (1.9 MB at 800x600, 33 MB at 3840x2160) for as long as the
    // player has not picked a card up; memory fresh from calloc is already
    // zero and becomes resident only as it is written. Made again for every
    // size the display takes.
    const int pitch = display->w * 4;
    savedPixels = std::calloc(static_cast<size_t>(pitch) * display->h, 1);
    if (!savedPixels) return;
    savedScreen =
        SDL_CreateRGBSurfaceFrom(savedPixels, display->w, display->h, 32, pitch, 0, 0, 0, 0);
    if (!savedScreen) freeSavedScreen();
}

void Table::freeSavedScreen() {
    if (savedScreen) SDL_FreeSurface(savedScreen);
    savedScreen = nullptr;
    std::free(savedPixels);
    savedPixels = nullptr;
}

// The table is a static object, so at exit this runs after SDL_Quit (which is
// registered with atexit during main). Freeing a plain software surface needs
// no video subsystem, so it is safe in either order.
Table::~Table() { freeSavedScreen(); }
