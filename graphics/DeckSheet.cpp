#include "DeckSheet.h"

#include <cstdio>

#include "model/Card.h"

SDL_Surface* deckSheet = nullptr;
SDL_Surface* defaultTarget = nullptr;
SDL_Rect backRect = {0, 0, 0, 0};
SDL_Rect faceRect = {0, 0, 0, 0};

namespace {

constexpr int HighestCardId = 51;

int blitCell(const SDL_Rect& source, int x, int y, SDL_Surface* target) {
    SDL_Rect from = source;
    // SDL fills in the destination's size and clips it to the target.
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    return SDL_BlitSurface(deckSheet, &from, target ? target : defaultTarget, &to);
}

// Every card blit would otherwise convert the file's pixels (24-bit, or a
// palette) to the display's format on the fly. Converting once gives the same
// pixels: the colour key travels with the conversion as the colour it stood
// for, and no pixel of a 24- or 8-bit sheet is lost on a 32-bit display.
void convertToDisplayFormat() {
    SDL_Surface* display = SDL_GetVideoSurface();
    if (!display || display->format->BitsPerPixel < deckSheet->format->BitsPerPixel) return;
    SDL_Surface* converted = SDL_DisplayFormat(deckSheet);
    if (!converted) return;
    SDL_FreeSurface(deckSheet);
    deckSheet = converted;
}

} // namespace

int loadDeckSheet(SDL_Surface* target) {
    deckSheet = SDL_LoadBMP_RW(SDL_RWFromFile(DeckSheetPath, "rb"), 1);
    defaultTarget = target;
    if (!deckSheet) {
        printf("Unable to load deck.bmp: %s\n", SDL_GetError());
        return -1;
    }
    backRect = {DeckBackX, 0, CardWidth, CardHeight};
    faceRect.y = 0;
    faceRect.w = CardWidth;
    faceRect.h = CardHeight;
    SDL_SetColorKey(deckSheet, SDL_SRCCOLORKEY, SDL_MapRGB(deckSheet->format, 0, 255, 0));
    convertToDisplayFormat();
    return 0;
}

int drawCardFace(int x, int y, int id, SDL_Surface* target) {
    if (id < 0) id = 0;
    if (id > HighestCardId) id = HighestCardId;
    faceRect.x = static_cast<Sint16>(id * CardWidth);
    return blitCell(faceRect, x, y, target);
}

int drawCardBack(int x, int y, SDL_Surface* target) { return blitCell(backRect, x, y, target); }

int drawEmptySlot(int x, int y, int style, SDL_Surface* target) {
    if (style <= 0) return 0;
    if (style > DeckHighestStyle) style = DeckHighestStyle;
    faceRect.x = static_cast<Sint16>(DeckBackX + style * CardWidth);
    return blitCell(faceRect, x, y, target);
}
