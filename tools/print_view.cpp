// Prints, as bash assignments, where the game puts its table on a screen of a
// given size (graphics/TableView.h), and writes the card pictures it draws
// there, so that the end-to-end scripts and bench/run can find every card at
// the screen's own resolution and know it by its pixels, as on an 800x600
// screen. Both come from the game's own code.
//
// Usage: print_view WIDTH HEIGHT [CARDS.bmp]
//   prints VIEW_NUM and VIEW_DEN (the scale is their ratio), TABLE_LEFT,
//   TABLE_TOP, CARD_W and CARD_H; with CARDS.bmp, on a screen larger than the
//   table, writes the cards the game reduces for it from the build's larger
//   picture sets (read from gfx/ under the working directory), laid out as
//   the game keeps them: rows of SheetLargeColumns cells.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/DeckSheet.h"
#include "graphics/TableView.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: print_view WIDTH HEIGHT [CARDS.bmp]\n");
        return 2;
    }
    const TableView view = TableView::fitting(std::atoi(argv[1]), std::atoi(argv[2]));
    const SDL_Rect area = view.tableArea();
    std::printf("VIEW_NUM=%d VIEW_DEN=%d TABLE_LEFT=%d TABLE_TOP=%d CARD_W=%d CARD_H=%d\n",
                view.scaleNumerator(), view.scaleDenominator(), area.x, area.y,
                view.pictureSize(CardWidth), view.pictureSize(CardHeight));
    if (argc == 3 || !view.scaled()) return 0;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "print_view: %s\n", SDL_GetError());
        return 1;
    }
    // The game draws these cards only where their set serves; elsewhere it
    // scales the 800x600 table.
    tableView = view;
    bool written = cardSetServes(view) && loadDeckSheet(nullptr) == 0;
    finishCardPictures();
    // Written without the colour key, as plain pixels.
    SDL_Surface* cards =
        written ? SDL_ConvertSurface(deckSheet, deckSheet->format, SDL_SWSURFACE) : nullptr;
    if (cards) SDL_SetColorKey(cards, 0, 0);
    written = cards && SDL_SaveBMP(cards, argv[3]) == 0;
    if (!written) std::fprintf(stderr, "print_view: %s\n", SDL_GetError());
    if (cards) SDL_FreeSurface(cards);
    unloadDeckSheet();
    SDL_Quit();
    return written ? 0 : 1;
}
