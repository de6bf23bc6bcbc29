#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "CardResize.h"

// The larger picture sets (SheetLayout.h): which one gives cards of a size,
// whether its file is sound, and its cells read into memory, so that a card is
// made from them without waiting for the file.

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

// Every cell of one set, read ahead in full. Cells the file no longer held
// when it was read (cut short since its length was taken) are missing.
class CardSetCells {
  public:
    CardSetCells() = default;
    // The set of `scale`, checked and read; with no cells, and SDL's error
    // saying why, when it is missing or damaged or there is no memory. With
    // some cells but not all, SDL's error says why the others are missing.
    static CardSetCells read(int scale);

    bool holdsAll() const { return cellsRead == SheetCells; }
    bool holds(int cell) const { return cell < cellsRead; }
    // Cell `cell`, which the set holds.
    CardImage cell(int cell) const;

  private:
    std::unique_ptr<Uint32[]> pixels;
    int cellWidth = 0;
    int cellHeight = 0;
    int cellsRead = 0;
};
