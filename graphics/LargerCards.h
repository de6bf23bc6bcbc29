#pragma once

#include <SDL.h>

#include <cstdio>

// The cards of a larger screen, made from a larger picture set (SheetLayout.h)
// a cell at a time. Each pixel of a card is the area-weighted mean of the
// set's pixels it covers, taken in premultiplied alpha so that no colour bleeds
// in from clear pixels; then each card is keyed as the sheet's generator keys
// the 800x600 sheet (SheetKeying.h). The cards are kept in rows of
// SheetLargeColumns cells, 32-bit in the display's usual format (red, green
// and blue masks 0xff0000, 0xff00, 0xff), with no alpha.

// Card pictures of width x height pixels, for a table drawn larger than the
// sheet's, to be made from the smallest larger picture set that is at least
// that large (the largest beyond it): the set's file opened and checked, and
// room made for the cards. Both null, with SDL's error saying why, when the
// set is missing or damaged or there is no memory. Needs no display.
struct LargerCards {
    FILE* set = nullptr;
    SDL_Surface* cards = nullptr;
    // The cards' pixels, which `cards` shows and does not own: memory fresh
    // from calloc, which becomes resident only as each card is made.
    void* cardPixels = nullptr;
    // One cell of the set as read from its file.
    Uint32* cellPixels = nullptr;
    int width = 0;
    int height = 0;
    int setWidth = 0;
    int setHeight = 0;
};
LargerCards prepareLargerCards(int width, int height);
// Makes card `cell` from the set; false when the set cannot be read any more.
bool makeLargerCard(LargerCards& cards, int cell);
// Closes the set, once every card is made; the cards stay.
void closeLargerSet(LargerCards& cards);
// Closes the set and frees the cards.
void freeLargerCards(LargerCards& cards);
