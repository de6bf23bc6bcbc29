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
    // The set's file, for what is said when it fails.
    const char* path = nullptr;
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
// Makes card `cell` from the set; false, with SDL's error saying why, when the
// set cannot be read any more, no longer begins as a picture set (a file
// zeroed or overwritten under the game) or there is no memory.
bool makeLargerCard(LargerCards& cards, int cell);
// Makes card `cell` from the 800x600 sheet's cell instead, enlarged to the
// cards' size: for a card its set can no longer give. `sheet` is 32-bit, red,
// green and blue masks 0xff0000, 0xff00 and 0xff, keyed as the sheet is. False
// when the sheet lacks the cell or there is no memory.
bool enlargeSheetCard(LargerCards& cards, SDL_Surface* sheet, int cell);
// Closes the set, once every card is made; the cards stay.
void closeLargerSet(LargerCards& cards);
// Closes the set and frees the cards.
void freeLargerCards(LargerCards& cards);
