#include "DeckSheet.h"

#include <algorithm>
#include <cstdio>

#include "model/Card.h"

SDL_Surface* deckSheet = nullptr;
SDL_Surface* defaultTarget = nullptr;
SDL_Rect backRect = {0, 0, 0, 0};
SDL_Rect faceRect = {0, 0, 0, 0};

namespace {

constexpr int HighestCardId = 51;
constexpr int SheetCells = 57;

// The pixels of deckSheet seen without its colour key, and for each cell the
// longest run of rows that holds no key-coloured pixel. Those rows are copied
// straight, which is several times faster than a keyed blit; only the rows
// around them (a card's rounded corners) go through the key. The picture is
// the same either way.
SDL_Surface* unkeyedSheet = nullptr;
struct OpaqueRows {
    int top = 0;
    int bottom = 0;
};
OpaqueRows opaqueRows[SheetCells];

int blitPart(SDL_Surface* sheet, const SDL_Rect& source, int firstRow, int endRow, int x, int y,
             SDL_Surface* target) {
    SDL_Rect from = {source.x, static_cast<Sint16>(source.y + firstRow), source.w,
                     static_cast<Uint16>(endRow - firstRow)};
    // SDL fills in the destination's size and clips it to the target.
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y + firstRow), 0, 0};
    return SDL_BlitSurface(sheet, &from, target, &to);
}

int blitCell(const SDL_Rect& source, int x, int y, SDL_Surface* target) {
    if (!target) target = defaultTarget;
    int cell = source.x / CardWidth;
    if (!unkeyedSheet || source.x % CardWidth != 0 || cell >= SheetCells ||
        opaqueRows[cell].bottom <= opaqueRows[cell].top)
        return blitPart(deckSheet, source, 0, source.h, x, y, target);
    const OpaqueRows& rows = opaqueRows[cell];
    int result = 0;
    if (rows.top > 0) result = blitPart(deckSheet, source, 0, rows.top, x, y, target);
    int middle = blitPart(unkeyedSheet, source, rows.top, rows.bottom, x, y, target);
    int below = rows.bottom < source.h
                    ? blitPart(deckSheet, source, rows.bottom, source.h, x, y, target)
                    : 0;
    return result < 0 ? result : (middle < 0 ? middle : below);
}

bool rowHasKey(const SDL_Surface* sheet, int row, int left, int right) {
    const Uint32* pixels = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(sheet->pixels) + row * sheet->pitch);
    // Compared as the keyed blit compares: colour bits only.
    const SDL_PixelFormat* f = sheet->format;
    const Uint32 colour = f->Rmask | f->Gmask | f->Bmask;
    const Uint32 key = f->colorkey & colour;
    for (int x = left; x < right; ++x)
        if ((pixels[x] & colour) == key) return true;
    return false;
}

void forgetOpaqueRows() {
    if (unkeyedSheet) SDL_FreeSurface(unkeyedSheet);
    unkeyedSheet = nullptr;
    for (OpaqueRows& rows : opaqueRows)
        rows = {};
}

void findOpaqueRows() {
    if (deckSheet->format->BytesPerPixel != 4 || !(deckSheet->flags & SDL_SRCCOLORKEY)) return;
    // A second view of the same pixels, without the key: no copy is kept.
    const SDL_PixelFormat* f = deckSheet->format;
    unkeyedSheet = SDL_CreateRGBSurfaceFrom(deckSheet->pixels, deckSheet->w, deckSheet->h, 32,
                                            deckSheet->pitch, f->Rmask, f->Gmask, f->Bmask, 0);
    if (!unkeyedSheet) return;
    const int height = std::min(deckSheet->h, CardHeight);
    SDL_LockSurface(deckSheet);
    for (int cell = 0; cell < SheetCells && cell * CardWidth < deckSheet->w; ++cell) {
        const int left = cell * CardWidth;
        const int right = std::min(left + CardWidth, deckSheet->w);
        int runStart = 0;
        for (int row = 0; row <= height; ++row) {
            if (row < height && !rowHasKey(deckSheet, row, left, right)) continue;
            if (row - runStart > opaqueRows[cell].bottom - opaqueRows[cell].top)
                opaqueRows[cell] = {runStart, row};
            runStart = row + 1;
        }
    }
    SDL_UnlockSurface(deckSheet);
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
    findOpaqueRows();
}

} // namespace

int loadDeckSheet(SDL_Surface* target) {
    forgetOpaqueRows();
    // A file that cannot be opened keeps SDL's own reason in the message.
    SDL_RWops* file = SDL_RWFromFile(DeckSheetPath, "rb");
    deckSheet = file ? SDL_LoadBMP_RW(file, 1) : nullptr;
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
