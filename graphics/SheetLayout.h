#pragma once

#include "model/Card.h"

// The card sheet's layout, named once for the game that reads the sheet, the
// tool that makes it, the tests and (through the layout file the build
// writes) the scripts. The sheet is one row of CardWidth x CardHeight cells
// from the image's top-left corner; nothing here needs SDL.

// Cell n holds the face of card id n.
constexpr int SheetFaceCells = 52;
// Never read by the game.
constexpr int SheetUnusedCell = 52;
constexpr int SheetBackCell = 53;
// The empty-slot pictures of styles 1 to SheetSlotStyles, in order.
constexpr int SheetFirstSlotCell = 54;
constexpr int SheetSlotStyles = 3;
constexpr int SheetCells = SheetFirstSlotCell + SheetSlotStyles;
constexpr int SheetWidth = SheetCells * CardWidth;
constexpr int SheetHeight = CardHeight;

constexpr int sheetCellX(int cell) { return cell * CardWidth; }
// The cell of empty-slot style 1 to SheetSlotStyles.
constexpr int sheetSlotCell(int style) { return SheetFirstSlotCell + style - 1; }

// Larger picture sets, for cards of other sizes than the sheet's: the same
// cells at SheetLargeScales times the size, each pixel with its coverage, each
// set in a file named after its scale (gfx/deck_2x.cells). The game resizes the
// smallest set that is at least as large as the cards it needs (the largest,
// beyond it) to exactly that size, a cell at a time as it is first drawn, so a
// set's file holds its cells one after the other:
//   - a header: the 8 bytes of SheetSetMagic, then the cells' width, height and
//     number, each 4 bytes, least significant first;
//   - each cell's pixels, row by row from the top, each pixel 4 bytes: blue,
//     green, red, and the coverage (alpha, 0 clear to 255 opaque; the colour
//     not premultiplied by it).
constexpr int SheetLargeScales[] = {2, 4};
constexpr int SheetLargestScale = [] {
    int largest = 1;
    for (int scale : SheetLargeScales)
        largest = scale > largest ? scale : largest;
    return largest;
}();
constexpr char SheetSetMagic[8] = {'S', 'O', 'L', 'C', 'E', 'L', 'L', 'S'};
constexpr int SheetSetHeaderBytes = 20;
// The game keeps the cards it makes from a set in rows of this many cells:
// one row of large cells would be wider than SDL 1.2's surfaces allow (a row
// of at most 65535 bytes).
constexpr int SheetLargeColumns = 8;
constexpr int SheetLargeRows = (SheetCells + SheetLargeColumns - 1) / SheetLargeColumns;

struct SheetRgb {
    unsigned char r, g, b;
};
// Pure green is transparent, in the sheet as in the drag image.
constexpr SheetRgb SheetColourKey{0, 255, 0};
// The table's background. The empty-slot pictures only ever lie on it, and are
// composed over it when the sheet is made.
constexpr SheetRgb TableColour{0, 128, 64};
