#pragma once

#include <SDL.h>

// The cards of a larger screen, made from a larger picture set (SheetLayout.h)
// a cell at a time: each output pixel is the area-weighted mean of the input
// pixels it covers, taken in premultiplied alpha so that no colour bleeds in
// from clear pixels; then each cell is keyed as the sheet's generator keys the
// 800x600 sheet (SheetKeying.h).

// A sheet for cards of w x h, in rows of SheetLargeColumns cells, 32-bit with
// red, green and blue masks 0xff0000, 0xff00, 0xff (the display's usual
// format) and no alpha; its cells are made by reduceCardCell. Null when there
// is no memory.
SDL_Surface* makeReducedSheet(int w, int h);

// Makes cell `cell` of `to` from that cell of the set: `from` holds its
// fromWidth x fromHeight pixels as the set's file does (0xAARRGGBB, straight
// alpha). The set is never less than half as large as the cards, nor more
// than a little smaller. False when there is no memory.
bool reduceCardCell(const Uint32* from, int fromWidth, int fromHeight, SDL_Surface* to, int cell);
