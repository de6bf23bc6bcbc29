#pragma once

#include <SDL.h>

#include "SheetKeying.h"

// A card's picture made at another size, larger or smaller. Each pixel of the
// new picture is the area-weighted mean of the old picture's pixels it covers,
// taken in premultiplied alpha so that no colour bleeds in from clear pixels;
// then the picture is keyed as the sheet's generator keys the 800x600 sheet
// (SheetKeying.h), so that cards of every size are cut alike.

// A card's picture with its coverage: width x height pixels 0xAARRGGBB, row by
// row from the top, the colour not premultiplied by the coverage.
struct CardImage {
    const Uint32* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Draws `from` at the size of `place` there on `to`, which is 32-bit with red,
// green and blue masks 0xff0000, 0xff00 and 0xff and no alpha, keyed as a cell
// of rim `rim`. False when there is no memory for the work.
bool resizeCard(const CardImage& from, SDL_Surface* to, const SDL_Rect& place, SheetRim rim);
