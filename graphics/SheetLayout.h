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

struct SheetRgb {
    unsigned char r, g, b;
};
// Pure green is transparent, in the sheet as in the drag image.
constexpr SheetRgb SheetColourKey{0, 255, 0};
// The table's background. The empty-slot pictures only ever lie on it, and are
// composed over it when the sheet is made.
constexpr SheetRgb TableColour{0, 128, 64};
