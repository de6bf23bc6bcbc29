#include "DeckSheet.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LargerCards.h"
#include "model/Card.h"
#include "platform/RegularFile.h"

SDL_Surface* deckSheet = nullptr;
SDL_Surface* defaultTarget = nullptr;
SDL_Rect backRect = {0, 0, 0, 0};
SDL_Rect faceRect = {0, 0, 0, 0};

namespace {

constexpr int HighestCardId = SheetFaceCells - 1;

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
// The size of the sheet's cells, a card's picture, and how many lie in a row:
// the 800x600 sheet's one row of 73 x 97, unless the cards were made for a
// larger screen (SheetLayout.h).
int cellWidth = CardWidth;
int cellHeight = CardHeight;
int sheetColumns = SheetCells;

SDL_Rect cellRect(int cell) {
    return {static_cast<Sint16>(cell % sheetColumns * cellWidth),
            static_cast<Sint16>(cell / sheetColumns * cellHeight), static_cast<Uint16>(cellWidth),
            static_cast<Uint16>(cellHeight)};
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

// A second view of the sheet's pixels, without the key: no copy is kept.
bool makeUnkeyedView() {
    if (deckSheet->format->BytesPerPixel != 4 || !(deckSheet->flags & SDL_SRCCOLORKEY))
        return false;
    const SDL_PixelFormat* f = deckSheet->format;
    unkeyedSheet = SDL_CreateRGBSurfaceFrom(deckSheet->pixels, deckSheet->w, deckSheet->h, 32,
                                            deckSheet->pitch, f->Rmask, f->Gmask, f->Bmask, 0);
    return unkeyedSheet != nullptr;
}

void findOpaqueRowsOf(int cell) {
    const SDL_Rect r = cellRect(cell);
    if (!unkeyedSheet || r.x >= deckSheet->w || r.y >= deckSheet->h) return;
    const int right = std::min(r.x + cellWidth, deckSheet->w);
    const int height = std::min(cellHeight, deckSheet->h - r.y);
    SDL_LockSurface(deckSheet);
    int runStart = 0;
    for (int row = 0; row <= height; ++row) {
        if (row < height && !rowHasKey(deckSheet, r.y + row, r.x, right)) continue;
        if (row - runStart > opaqueRows[cell].bottom - opaqueRows[cell].top)
            opaqueRows[cell] = {runStart, row};
        runStart = row + 1;
    }
    SDL_UnlockSurface(deckSheet);
}

void findOpaqueRows() {
    if (!makeUnkeyedView()) return;
    for (int cell = 0; cell < SheetCells; ++cell)
        findOpaqueRowsOf(cell);
}

// The larger picture set that the cards of a larger screen are made from,
// kept open until every card is made: each is made when it is first drawn
// (the first picture of the table shows about ten of the 57), the others by
// finishLargerCards.
LargerCards larger;
bool cardWaiting[SheetCells] = {};

// A card its set can no longer give (the set was changed after it was
// checked) is enlarged from the 800x600 sheet instead, read for that only
// when it is first needed; the player is told once.
SDL_Surface* stopgapSheet = nullptr;
bool stopgapSought = false;

SDL_Surface* readSheet();

void dropStopgapSheet() {
    if (stopgapSheet) SDL_FreeSurface(stopgapSheet);
    stopgapSheet = nullptr;
    stopgapSought = false;
}

void dropLargerCards() {
    freeLargerCards(larger);
    dropStopgapSheet();
    for (bool& waiting : cardWaiting)
        waiting = false;
}

// Makes card `cell` from the 800x600 sheet, saying why the first time; false
// when that cannot be done either.
bool makeStopgapCard(int cell) {
    if (!stopgapSought) {
        stopgapSought = true;
        const std::string why = SDL_GetError();
        if (SDL_Surface* read = readSheet()) {
            stopgapSheet = SDL_CreateRGBSurface(0, read->w, read->h, 32, 0xff0000, 0xff00, 0xff, 0);
            if (stopgapSheet) SDL_BlitSurface(read, nullptr, stopgapSheet, nullptr);
            SDL_FreeSurface(read);
        }
        if (stopgapSheet)
            fprintf(stderr, "Solvane: %s; its cards are enlarged from %s instead\n", why.c_str(),
                    DeckSheetPath);
        else
            fprintf(stderr, "Solvane: %s, and %s; its cards are not drawn\n", why.c_str(),
                    SDL_GetError());
    }
    return enlargeSheetCard(larger, stopgapSheet, cell);
}

// The sheet, which is the larger cards' when they are in use.
void freeSheet() {
    if (deckSheet && deckSheet == larger.cards)
        dropLargerCards();
    else if (deckSheet)
        SDL_FreeSurface(deckSheet);
    deckSheet = nullptr;
}

void makeWaitingCard(int cell) {
    if (!cardWaiting[cell]) return;
    cardWaiting[cell] = false;
    if (!makeLargerCard(larger, cell) && !makeStopgapCard(cell)) {
        // Not drawn at all, rather than drawn as whatever the cards' memory held.
        SDL_Rect r = cellRect(cell);
        SDL_FillRect(deckSheet, &r, deckSheet->format->colorkey);
    }
    findOpaqueRowsOf(cell);
}

int blitPart(SDL_Surface* sheet, const SDL_Rect& source, int firstRow, int endRow, int x, int y,
             SDL_Surface* target) {
    SDL_Rect from = {source.x, static_cast<Sint16>(source.y + firstRow), source.w,
                     static_cast<Uint16>(endRow - firstRow)};
    // SDL fills in the destination's size and clips it to the target.
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y + firstRow), 0, 0};
    return SDL_BlitSurface(sheet, &from, target, &to);
}

int blitCell(int cell, const SDL_Rect& source, int x, int y, SDL_Surface* target) {
    if (!target) target = defaultTarget;
    if (larger.set) makeWaitingCard(cell);
    if (!unkeyedSheet || opaqueRows[cell].bottom <= opaqueRows[cell].top)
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

// The game reads one row of 57 cells, 4161 x 97 pixels. A sheet may be
// larger, but pixels past those are never drawn, so a width of twice the row
// and a height of twenty rows leave room for any sheet that was meant as one,
// and keep a picture that must be held whole to 16 M pixels (64 MB at the
// display's 32 bits).
constexpr long long SheetMaxWidth = 8192;
constexpr long long SheetMaxHeight = 2048;

// Where a BMP keeps what decides its size: the file header, then an
// information header of 40 bytes or more, or the old 12-byte one whose sizes
// are 16-bit.
constexpr int BmpPixelsAt = 10;
constexpr int BmpInfoSizeAt = 14;
constexpr int BmpWidthAt = 18;
constexpr int BmpHeightAt = 22;
constexpr int BmpBitsAt = 28;
constexpr int BmpCompressionAt = 30;
constexpr int BmpDataSizeAt = 34;
constexpr int BmpCoreHeightAt = 20;
constexpr int BmpCoreBitsAt = 24;
constexpr int BmpCoreHeaderSize = 12;
constexpr int BmpInfoHeaderSize = 40;
constexpr Uint32 BmpRle8 = 1;
constexpr Uint32 BmpRle4 = 2;

// The file's fields are little-endian, whatever the machine's byte order.
Uint32 le32(const Uint8* bytes) {
    Uint32 value;
    std::memcpy(&value, bytes, sizeof value);
    return SDL_SwapLE32(value);
}

Uint16 le16(const Uint8* bytes) {
    Uint16 value;
    std::memcpy(&value, bytes, sizeof value);
    return SDL_SwapLE16(value);
}

// Opens the sheet and reads it, or sets SDL's error to why not.
SDL_Surface* readSheet() {
    const char* path = DeckSheetPath;
    RegularFile opened = openRegularFile(path);
    if (!opened.file) {
        setOpenError(opened, path);
        return nullptr;
    }
    Uint8 head[SheetHeaderBytes];
    const int length = static_cast<int>(fread(head, 1, sizeof head, opened.file));
    const SheetHeader header = checkSheetHeader(head, length, opened.size);
    if (header != SheetHeader::Acceptable || fseek(opened.file, 0, SEEK_SET) != 0) {
        if (header == SheetHeader::LargerThanFile)
            SDL_SetError("%s declares more pixels than the file holds", path);
        else if (header == SheetHeader::FarTooLarge)
            SDL_SetError("%s declares a picture far larger than a card sheet", path);
        else
            SDL_SetError("%s cannot be read: %s", path, strerror(errno));
        fclose(opened.file);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(opened.file, 1);
    if (!stream) {
        fclose(opened.file);
        return nullptr;
    }
    return SDL_LoadBMP_RW(stream, 1);
}

} // namespace

void setOpenError(const RegularFile& opened, const char* path) {
    if (opened.notRegular)
        SDL_SetError("%s is not a regular file", path);
    else
        SDL_SetError("%s cannot be opened: %s", path, strerror(opened.error));
}

SheetHeader checkSheetHeader(const Uint8* head, int length, long long fileSize) {
    if (length < BmpWidthAt || head[0] != 'B' || head[1] != 'M') return SheetHeader::Acceptable;
    const long long pixelsAt = le32(head + BmpPixelsAt);
    const Uint32 infoSize = le32(head + BmpInfoSizeAt);
    long long width = 0, height = 0;
    int bitsPerPixel = 0;
    Uint32 compression = 0, compressedSize = 0;
    if (infoSize == BmpCoreHeaderSize && length >= BmpInfoSizeAt + BmpCoreHeaderSize) {
        width = le16(head + BmpWidthAt);
        height = le16(head + BmpCoreHeightAt);
        bitsPerPixel = static_cast<int>(le16(head + BmpCoreBitsAt));
    } else if (infoSize >= BmpInfoHeaderSize && length >= BmpDataSizeAt + 4) {
        width = static_cast<Sint32>(le32(head + BmpWidthAt));
        // A negative height is a picture stored from the top row down.
        height = std::abs(static_cast<long long>(static_cast<Sint32>(le32(head + BmpHeightAt))));
        bitsPerPixel = static_cast<int>(le16(head + BmpBitsAt));
        compression = le32(head + BmpCompressionAt);
        compressedSize = le32(head + BmpDataSizeAt);
    } else {
        return SheetHeader::Acceptable;
    }
    if (width <= 0 || height == 0) return SheetHeader::Acceptable;
    if (width > SheetMaxWidth || height > SheetMaxHeight) return SheetHeader::FarTooLarge;

    const long long available = std::max(0LL, fileSize - pixelsAt);
    // Run-length data may rightly describe far more pixels than it takes
    // bytes, so only the size it states for itself can be held against the file.
    if (compression == BmpRle8 || compression == BmpRle4)
        return available == 0 || compressedSize > available ? SheetHeader::LargerThanFile
                                                            : SheetHeader::Acceptable;
    // Rows are padded to four bytes; the last row's padding may be missing.
    const long long rowBits = width * bitsPerPixel;
    const long long stride = (rowBits + 31) / 32 * 4;
    const long long needed = (height - 1) * stride + (rowBits + 7) / 8;
    return needed > available ? SheetHeader::LargerThanFile : SheetHeader::Acceptable;
}

int loadDeckSheet(SDL_Surface* target) {
    forgetOpaqueRows();
    if (larger.cards) freeSheet();
    cellWidth = CardWidth;
    cellHeight = CardHeight;
    sheetColumns = SheetCells;
    deckSheet = readSheet();
    defaultTarget = target;
    if (!deckSheet) {
        printf("Unable to load deck.bmp: %s\n", SDL_GetError());
        return -1;
    }
    backRect = {sheetCellX(SheetBackCell), 0, CardWidth, CardHeight};
    faceRect.y = 0;
    faceRect.w = CardWidth;
    faceRect.h = CardHeight;
    SDL_SetColorKey(
        deckSheet, SDL_SRCCOLORKEY,
        SDL_MapRGB(deckSheet->format, SheetColourKey.r, SheetColourKey.g, SheetColourKey.b));
    convertToDisplayFormat();
    return 0;
}

void unloadDeckSheet() {
    // The unkeyed view shares the sheet's pixels, so it goes first.
    forgetOpaqueRows();
    freeSheet();
    defaultTarget = nullptr;
    backRect = {0, 0, 0, 0};
    faceRect = {0, 0, 0, 0};
    cellWidth = CardWidth;
    cellHeight = CardHeight;
    sheetColumns = SheetCells;
}

int drawCardFace(int x, int y, int id, SDL_Surface* target) {
    if (id < 0) id = 0;
    if (id > HighestCardId) id = HighestCardId;
    faceRect = cellRect(id);
    return blitCell(id, faceRect, x, y, target);
}

int drawCardBack(int x, int y, SDL_Surface* target) {
    return blitCell(SheetBackCell, backRect, x, y, target);
}

int drawEmptySlot(int x, int y, int style, SDL_Surface* target) {
    if (style <= 0) return 0;
    if (style > SheetSlotStyles) style = SheetSlotStyles;
    faceRect = cellRect(sheetSlotCell(style));
    return blitCell(sheetSlotCell(style), faceRect, x, y, target);
}

void drawCards(const CardStack& cards, const TableView& view, SDL_Surface* target) {
    for (int i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        const int x = view.screenX(card.x), y = view.screenY(card.y);
        if (card.faceUp)
            drawCardFace(x, y, card.id, target);
        else
            drawCardBack(x, y, target);
    }
}

void useLargerCards(LargerCards cards) {
    if (!deckSheet || !cards.set) {
        freeLargerCards(cards);
        return;
    }
    forgetOpaqueRows();
    freeSheet();
    deckSheet = cards.cards;
    larger = cards;
    cellWidth = cards.width;
    cellHeight = cards.height;
    sheetColumns = SheetLargeColumns;
    backRect = cellRect(SheetBackCell);
    faceRect = cellRect(0);
    SDL_SetColorKey(
        deckSheet, SDL_SRCCOLORKEY,
        SDL_MapRGB(deckSheet->format, SheetColourKey.r, SheetColourKey.g, SheetColourKey.b));
    // Made in the display's usual format, so nothing is converted.
    makeUnkeyedView();
    for (bool& waiting : cardWaiting)
        waiting = true;
}

void finishLargerCards() {
    if (!larger.set) return;
    for (int cell = 0; cell < SheetCells; ++cell)
        makeWaitingCard(cell);
    closeLargerSet(larger);
    dropStopgapSheet();
}
