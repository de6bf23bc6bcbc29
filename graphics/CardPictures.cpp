#include "CardPictures.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "CardResize.h"
#include "SheetFile.h"
#include "SheetKeying.h"

namespace {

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

void setColourKey(SDL_Surface* surface) {
    SDL_SetColorKey(
        surface, SDL_SRCCOLORKEY,
        SDL_MapRGB(surface->format, SheetColourKey.r, SheetColourKey.g, SheetColourKey.b));
}

// SDL 1.2 keeps a surface's pitch in 16 bits and a rectangle's corner in
// signed 16 bits.
constexpr int SurfaceMaxPitch = 65535;
constexpr int SurfaceMaxCorner = 32767;

} // namespace

CardPictures::CardPictures(int width, int height) : cardWidth(width), cardHeight(height) {
    if (width == CardWidth && height == CardHeight)
        takeSheet();
    else
        prepareMadeCards();
}

SDL_Rect CardPictures::cellRect(int cell) const {
    return {static_cast<Sint16>(cell % columns * cardWidth),
            static_cast<Sint16>(cell / columns * cardHeight), static_cast<Uint16>(cardWidth),
            static_cast<Uint16>(cardHeight)};
}

// Every card blit would otherwise convert the file's pixels (24-bit, or a
// palette) to the display's format on the fly. Converting once gives the same
// pixels: the colour key travels with the conversion as the colour it stood
// for, and no pixel of a 24- or 8-bit sheet is lost on a 32-bit display.
void CardPictures::takeSheet() {
    cards.reset(readDeckSheetFile());
    if (!cards) return;
    setColourKey(cards.get());
    SDL_Surface* display = SDL_GetVideoSurface();
    if (!display || display->format->BitsPerPixel < cards->format->BitsPerPixel) return;
    Surface converted(SDL_DisplayFormat(cards.get()));
    if (!converted) return;
    cards = std::move(converted);
    makeUnkeyedView();
    for (int cell = 0; cell < SheetCells; ++cell)
        findOpaqueRows(cell);
}

void CardPictures::prepareMadeCards() {
    // Who asked decides what follows: start-up shows the 800x600 table instead.
    if (!makeRoom()) {
        noRoom = true;
        return;
    }
    const int scale = cardSetScale(cardWidth, cardHeight);
    set = MappedCardSet::open(scale);
    if (set.isOpen())
        setCell.reset(new (std::nothrow)
                          Uint32[static_cast<size_t>(set.cellWidth()) * set.cellHeight()]);
    if (set.isOpen() && !setCell) {
        SDL_SetError("no memory to read %s", cardSetPath(scale).c_str());
        set = MappedCardSet();
    }
    if (set.isOpen() || takeSheetToResize(SDL_GetError())) return;
    // Nothing to make the cards from: no pictures at all.
    unkeyed.reset();
    cards.reset();
    cardPixels.reset();
    waiting.fill(false);
}

// Reads the sheet for the cards the set cannot give, and says so, with `why`
// the set cannot; false, having said that they are not drawn, when the sheet
// cannot be read either.
bool CardPictures::takeSheetToResize(const std::string& why) {
    Surface read(readDeckSheetFile());
    if (read) {
        sheetToResize.reset(
            SDL_CreateRGBSurface(0, read->w, read->h, 32, 0xff0000, 0xff00, 0xff, 0));
        if (sheetToResize) SDL_BlitSurface(read.get(), nullptr, sheetToResize.get(), nullptr);
    }
    if (sheetToResize)
        fprintf(stderr, "Solvane: %s; its cards are made from %s instead\n", why.c_str(),
                DeckSheetPath);
    else
        fprintf(stderr, "Solvane: %s, and %s; its cards are not drawn\n", why.c_str(),
                SDL_GetError());
    return sheetToResize != nullptr;
}

bool CardPictures::makeRoom() {
    const long long pitch = 4LL * cardWidth * SheetLargeColumns;
    if (cardWidth < 1 || cardHeight < 1 || pitch > SurfaceMaxPitch ||
        static_cast<long long>(cardHeight) * SheetLargeRows > SurfaceMaxCorner) {
        SDL_SetError("cards of %d x %d pixels do not fit in a surface", cardWidth, cardHeight);
        return false;
    }
    const int width = cardWidth * SheetLargeColumns, height = cardHeight * SheetLargeRows;
    cardPixels.reset(std::calloc(static_cast<size_t>(pitch) * height, 1));
    if (cardPixels)
        cards.reset(SDL_CreateRGBSurfaceFrom(cardPixels.get(), width, height, 32,
                                             static_cast<int>(pitch), 0xff0000, 0xff00, 0xff, 0));
    if (!cards) {
        SDL_SetError("no memory for cards of %d x %d pixels", cardWidth, cardHeight);
        cardPixels.reset();
        return false;
    }
    columns = SheetLargeColumns;
    // Made in the display's usual format, so nothing is converted.
    setColourKey(cards.get());
    makeUnkeyedView();
    waiting.fill(true);
    return true;
}

void CardPictures::makeWaitingCard(int cell) {
    if (!waiting[cell]) return;
    waiting[cell] = false;
    if (!makeCard(cell)) {
        // Not drawn at all, rather than drawn as whatever the cards' memory held.
        SDL_Rect r = cellRect(cell);
        SDL_FillRect(cards.get(), &r, cards->format->colorkey);
    }
    findOpaqueRows(cell);
}

bool CardPictures::makeCard(int cell) {
    if (set.isOpen() && makeCardFromSet(cell)) return true;
    return resizeSheetCell(cell);
}

// The set, once it fails to give a card, is let go: the cards after it come
// from the sheet, which is read for them then.
bool CardPictures::makeCardFromSet(int cell) {
    if (set.copyCell(cell, setCell.get()))
        return resizeCard({setCell.get(), set.cellWidth(), set.cellHeight()}, cards.get(),
                          cellRect(cell), sheetRimOf(cell));
    const std::string why = SDL_GetError();
    set = MappedCardSet();
    setCell.reset();
    takeSheetToResize(why);
    return false;
}

bool CardPictures::resizeSheetCell(int cell) {
    SDL_Surface* sheet = sheetToResize.get();
    if (!sheet || sheet->w < (cell + 1) * CardWidth || sheet->h < CardHeight) return false;
    std::unique_ptr<Uint32[]> pixels(new (std::nothrow) Uint32[CardWidth * CardHeight]);
    if (!pixels) return false;
    // The sheet's key colour is a clear pixel; every other one is opaque.
    const Uint32 key =
        SDL_MapRGB(sheet->format, SheetColourKey.r, SheetColourKey.g, SheetColourKey.b) & 0xffffff;
    SDL_LockSurface(sheet);
    for (int y = 0; y < CardHeight; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
                                static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch) +
                            sheetCellX(cell);
        for (int x = 0; x < CardWidth; ++x) {
            const Uint32 colour = row[x] & 0xffffff;
            pixels[y * CardWidth + x] = colour == key ? 0 : 0xff000000 | colour;
        }
    }
    SDL_UnlockSurface(sheet);
    return resizeCard({pixels.get(), CardWidth, CardHeight}, cards.get(), cellRect(cell),
                      sheetRimOf(cell));
}

// A second view of the cards' pixels, without the key: no copy is kept.
void CardPictures::makeUnkeyedView() {
    if (cards->format->BytesPerPixel != 4 || !(cards->flags & SDL_SRCCOLORKEY)) return;
    const SDL_PixelFormat* f = cards->format;
    unkeyed.reset(SDL_CreateRGBSurfaceFrom(cards->pixels, cards->w, cards->h, 32, cards->pitch,
                                           f->Rmask, f->Gmask, f->Bmask, 0));
}

void CardPictures::findOpaqueRows(int cell) {
    const SDL_Rect r = cellRect(cell);
    if (!unkeyed || r.x >= cards->w || r.y >= cards->h) return;
    const int right = std::min(r.x + cardWidth, cards->w);
    const int height = std::min(cardHeight, cards->h - r.y);
    OpaqueRows& rows = opaqueRows[cell];
    rows = {};
    SDL_LockSurface(cards.get());
    int runStart = 0;
    for (int row = 0; row <= height; ++row) {
        if (row < height && !rowHasKey(cards.get(), r.y + row, r.x, right)) continue;
        if (row - runStart > rows.bottom - rows.top) rows = {runStart, row};
        runStart = row + 1;
    }
    SDL_UnlockSurface(cards.get());
}

int CardPictures::blitRows(SDL_Surface* from, const SDL_Rect& cell, int firstRow, int endRow, int x,
                           int y, SDL_Surface* target) {
    SDL_Rect part = {cell.x, static_cast<Sint16>(cell.y + firstRow), cell.w,
                     static_cast<Uint16>(endRow - firstRow)};
    // SDL fills in the destination's size and clips it to the target.
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y + firstRow), 0, 0};
    return SDL_BlitSurface(from, &part, target, &to);
}

int CardPictures::blit(int cell, int pixelX, int pixelY, SDL_Surface* target) {
    makeWaitingCard(cell);
    const SDL_Rect source = cellRect(cell);
    const OpaqueRows& rows = opaqueRows[cell];
    if (!unkeyed || rows.bottom <= rows.top)
        return blitRows(cards.get(), source, 0, source.h, pixelX, pixelY, target);
    int above =
        rows.top > 0 ? blitRows(cards.get(), source, 0, rows.top, pixelX, pixelY, target) : 0;
    int middle = blitRows(unkeyed.get(), source, rows.top, rows.bottom, pixelX, pixelY, target);
    int below = rows.bottom < source.h
                    ? blitRows(cards.get(), source, rows.bottom, source.h, pixelX, pixelY, target)
                    : 0;
    return above < 0 ? above : (middle < 0 ? middle : below);
}

void CardPictures::finish() {
    if (!cards) return;
    for (int cell = 0; cell < SheetCells; ++cell)
        makeWaitingCard(cell);
    set = MappedCardSet();
    setCell.reset();
    sheetToResize.reset();
}
