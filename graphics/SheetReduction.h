#pragma once

#include <SDL.h>

// Reduces a larger picture set (SheetLayout.h: the sheet's cells in rows of
// SheetLargeColumns, each pixel with straight alpha) to cells of exactly
// w x h pixels, each output pixel the area-weighted mean of the input pixels
// it covers, taken in premultiplied alpha so that no colour bleeds in from
// clear pixels; then keys each cell as the sheet's generator keys the 800x600
// sheet (SheetKeying.h). Returns a new 32-bit surface of the same layout at
// that cell size (red, green and blue masks 0xff0000, 0xff00, 0xff, no
// alpha), whose pixels hold the colour key where they are clear; null when
// `from` holds no alpha channel or there is no memory.
SDL_Surface* reduceCardSheet(SDL_Surface* from, int w, int h);

// The same a cell at a time: `to` is a sheet of the reduced layout (from
// makeReducedSheet), whose cell `cell` is made from `from`'s. False when
// `from` holds no alpha channel or there is no memory.
SDL_Surface* makeReducedSheet(int w, int h);
bool reduceCardCell(SDL_Surface* from, SDL_Surface* to, int cell);
