#pragma once

#include <SDL.h>

// Presents the given areas of the display, each clipped to it first (SDL
// expects rectangles wholly on the screen); areas wholly off it are skipped.
//
// Only the areas are copied out, which is far cheaper than a flip, but SDL
// (sdl12-compat) shows a partial update at an event pump, and no sooner than
// one display refresh after its previous present. A caller about to sleep
// must therefore let `settlePresentation` make sure the last one was shown.
void presentAreas(SDL_Surface* screen, const SDL_Rect* areas, int count);

// Shows the whole display surface again as it stands, nothing redrawn. The
// window system forgets what a window showed once another window has covered
// it or it was minimised, and SDL does not show it again by itself.
void presentWholeScreen(SDL_Surface* screen);

// True while a partial update may still be waiting to be shown. Call it again
// until it answers false; each call sleeps a little, never past the point
// where the update is surely shown, and pumps events once it is due.
bool settlePresentation();
