#pragma once

#include <SDL.h>

#include <string>

#include "SheetLayout.h"

// The larger picture sets (SheetLayout.h): which one gives cards of a size,
// whether its file is sound, and its cells mapped into memory, so that making
// a card reads no file.

// The set's file for `scale`, one of SheetLargeScales.
std::string cardSetPath(int scale);
// The set that cards of width x height are made from: the smallest at least
// that large, the largest beyond it.
int cardSetScale(int width, int height);

// What a set's file begins with, as it lies there: the magic, then the size
// and number of its cells, each 4 bytes, least significant first.
struct CardSetHeader {
    char magic[8] = {};
    Uint32 cellWidth = 0;
    Uint32 cellHeight = 0;
    Uint32 cellCount = 0;
};

// Whether the set of `scale` is there and holds its cells whole, from its
// header and its length only; false with SDL's error saying why.
bool checkCardSet(int scale);

// One set, checked and mapped into memory: its pages are read as each cell is
// taken, so the cards of a first picture wait for their own cells only.
class MappedCardSet {
  public:
    MappedCardSet() = default;
    // The set of `scale`; not open, with SDL's error saying why, when it is
    // missing or damaged or cannot be mapped.
    static MappedCardSet open(int scale);
    MappedCardSet(MappedCardSet&& other) noexcept;
    MappedCardSet& operator=(MappedCardSet&& other) noexcept;
    MappedCardSet(const MappedCardSet&) = delete;
    MappedCardSet& operator=(const MappedCardSet&) = delete;
    ~MappedCardSet();

    bool isOpen() const { return bytes != nullptr; }
    int cellWidth() const { return width; }
    int cellHeight() const { return height; }
    // Copies cell `cell` into `pixels` (cellWidth x cellHeight, 0xAARRGGBB).
    // False, with SDL's error saying why, when the file no longer gives it:
    // zeroed or overwritten since it was checked (it no longer begins as a
    // set), or cut short (its pages are gone: the game would otherwise end on
    // the bus error that reading them raises).
    bool copyCell(int cell, Uint32* pixels) const;

  private:
    void unmap();

    std::string path;
    const Uint8* bytes = nullptr;
    size_t length = 0;
    int width = 0;
    int height = 0;
};
