// Writes the Klondike table's layout and the card sheet's as bash assignments,
// for the scripts that drive and check the real game: they read where the
// piles stand and which cell of the sheet holds what from the same settings
// the game is built from, and never repeat a number of them.
// Usage: print_layout OUTPUT
#include <cstdio>

#include "graphics/SheetLayout.h"
#include "model/Card.h"
#include "model/CardTable.h"
#include "model/KlondikePiles.h"

namespace {

// One indexed array, by pile number, of what FIELD reads from a pile.
template <typename Field>
void printArray(std::FILE* out, const char* name, CardTable& table, Field field) {
    std::fprintf(out, "readonly -a %s=(", name);
    for (int i = 0; i < table.pileCount(); ++i)
        std::fprintf(out, "%s%d", i == 0 ? "" : " ", field(*table.pile(i)));
    std::fprintf(out, ")\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: print_layout OUTPUT\n");
        return 2;
    }
    // Read back from the table the game sets up, not from the settings
    // themselves, so that what the scripts get is what the piles hold.
    CardTable table;
    addKlondikePiles(table);

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "# shellcheck shell=bash\n"
                      "# The Klondike table's layout, written by print_layout at build time.\n");
    std::fprintf(out, "# The table's own points, at any screen size.\n");
    std::fprintf(out, "readonly TABLE_WIDTH=%d TABLE_HEIGHT=%d\n", TableWidth, TableHeight);
    std::fprintf(out, "readonly CARD_WIDTH=%d CARD_HEIGHT=%d\n", CardWidth, CardHeight);
    std::fprintf(out,
                 "readonly STOCK_PILE=%d FIRST_COLUMN_PILE=%d COLUMN_COUNT=%d WASTE_PILE=%d "
                 "FIRST_FOUNDATION_PILE=%d FOUNDATION_COUNT=%d\n",
                 StockPile, FirstColumnPile, ColumnCount, WastePile, FirstFoundationPile,
                 FoundationCount);
    std::fprintf(out, "# By pile number: the corner of its first card, and the step to the next\n"
                      "# card (a squared pile shifts by the SQUARED_ values instead).\n");
    printArray(out, "PILE_X", table, [](const Pile& p) { return p.x; });
    printArray(out, "PILE_Y", table, [](const Pile& p) { return p.y; });
    printArray(out, "PILE_DX", table, [](const Pile& p) { return p.dx(); });
    printArray(out, "PILE_DY", table, [](const Pile& p) { return p.dy(); });
    std::fprintf(out, "readonly SQUARED_SHIFT_X=%d SQUARED_SHIFT_Y=%d SQUARED_GROUP=%d\n",
                 SquaredShiftX, SquaredShiftY, SquaredGroup);
    std::fprintf(out,
                 "# The card sheet: one row of cells of the card's size; the table's colour.\n");
    std::fprintf(out,
                 "readonly SHEET_CELLS=%d SHEET_FACE_CELLS=%d SHEET_BACK_CELL=%d "
                 "SHEET_FIRST_SLOT_CELL=%d SHEET_SLOT_STYLES=%d\n",
                 SheetCells, SheetFaceCells, SheetBackCell, SheetFirstSlotCell, SheetSlotStyles);
    std::fprintf(out,
                 "# The cards of a larger screen: the same cells, SHEET_LARGE_COLUMNS to a row.\n"
                 "readonly SHEET_LARGE_COLUMNS=%d\n",
                 SheetLargeColumns);
    std::fprintf(out, "readonly TABLE_COLOUR=%d,%d,%d SHEET_COLOUR_KEY=%d,%d,%d\n", TableColour.r,
                 TableColour.g, TableColour.b, SheetColourKey.r, SheetColourKey.g,
                 SheetColourKey.b);
    bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0) written = false;
    if (!written) {
        std::perror(argv[1]);
        // A half-written file would pass for a layout at the next build.
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
