#pragma once

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "CardSet.h"
#include "SheetLayout.h"

// Every picture the game draws at one card size: the faces, the back and the
// empty-slot marks (which the drag image is drawn from too), as the cells of
// one surface that the card blits copy from, with what makes those blits fast.
//
// At the 800x600 sheet's own size (CardWidth x CardHeight) that surface is the
// sheet. At any other size, smaller or larger, the cards are made from the
// picture set that gives that size (CardSet.h), mapped into memory, and each
// card is made the first time it is drawn, so that a picture waits only for
// the cards it shows and no blit reads a file. Cards the set cannot give (it
// is missing or damaged, or was changed on disk since it was checked) are
// resized from the sheet's cells instead, and one line on standard error says
// so. Nothing is read that the cards are not made from: where the set serves,
// the sheet is not read.
class CardPictures {
  public:
    // The pictures of cards width x height. Where none can be made, sheet() is
    // null and SDL's error says why; at any other size than the sheet's the
    // line on standard error has said so too, unless there was no memory for
    // the cards (outOfMemory), and the sheet's own failure is left for the
    // caller to report.
    CardPictures(int width, int height);
    CardPictures(CardPictures&&) = default;
    CardPictures& operator=(CardPictures&&) = default;

    int width() const { return cardWidth; }
    int height() const { return cardHeight; }
    // The surface the cards are blitted from, keyed; null when there are none.
    SDL_Surface* sheet() const { return cards.get(); }
    SDL_Rect cellRect(int cell) const;
    // Draws cell `cell` with its top-left corner at pixel (pixelX, pixelY) of
    // `target`, made
    // first if it was not yet; SDL_BlitSurface's result.
    int blit(int cell, int pixelX, int pixelY, SDL_Surface* target);
    // Makes every card not made yet, and lets go of what they were made from.
    void finish();
    // Whether no room could be made for cards of this size: nothing was said.
    bool outOfMemory() const { return noRoom; }

  private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };
    using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;
    // The longest run of a cell's rows that holds no key-coloured pixel.
    struct OpaqueRows {
        int top = 0;
        int bottom = 0;
    };

    void takeSheet();
    void prepareMadeCards();
    bool takeSheetToResize(const std::string& why);
    bool makeRoom();
    void makeWaitingCard(int cell);
    bool makeCard(int cell);
    bool makeCardFromSet(int cell);
    bool resizeSheetCell(int cell);
    void makeUnkeyedView();
    void findOpaqueRows(int cell);
    int blitRows(SDL_Surface* from, const SDL_Rect& cell, int firstRow, int endRow, int x, int y,
                 SDL_Surface* target);

    int cardWidth;
    int cardHeight;
    bool noRoom = false;
    // How many cells lie in a row of `cards`: the sheet's one row, or the
    // made cards' rows of SheetLargeColumns.
    int columns = SheetCells;
    // The made cards' pixels, which `cards` shows: memory fresh from calloc,
    // which becomes resident only as each card is made.
    std::unique_ptr<void, FreeMemory> cardPixels;
    Surface cards;
    // The same pixels seen without the colour key: the rows of a cell that hold
    // no key colour are copied straight, several times faster than a keyed
    // blit, and only the rows around them (a card's rounded corners) go
    // through the key. The picture is the same either way.
    Surface unkeyed;
    std::array<OpaqueRows, SheetCells> opaqueRows{};
    std::array<bool, SheetCells> waiting{};
    // What the waiting cards are made from, until every card is made: the set,
    // and one of its cells as read from it, while it gives them.
    MappedCardSet set;
    std::unique_ptr<Uint32[]> setCell;
    // The 800x600 sheet, 32-bit with no key, for the cards the set cannot give.
    Surface sheetToResize;
};
