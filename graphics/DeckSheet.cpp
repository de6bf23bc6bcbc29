/*
 * Holds the run's one set of card pictures and blits faces, backs and empty slots from it.
 * loadDeckSheet records the default target and makes the pictures; fitCardPictures replaces them
 * when the card size of tableView has changed. deckSheet is null whenever no pictures could be
 * made, even though the pictures object then still exists, so the drawing routines test deckSheet
 * and not the object.
 */
#include "DeckSheet.h"

#include <cstdio>
#include <optional>

#include "CardPictures.h"
#include "CardSet.h"
#include "model/Card.h"

SDL_Surface* deckSheet = nullptr;
SDL_Surface* defaultTarget = nullptr;
SDL_Rect backRect = {0, 0, 0, 0};
SDL_Rect faceRect = {0, 0, 0, 0};

namespace {

constexpr int HighestCardId = SheetFaceCells - 1;

// The pictures at the card size of the table's view; none before the first
// load and after unloadDeckSheet.
std::optional<CardPictures> pictures;

int cardWidthOf(const TableView& view) { return view.pictureSize(CardWidth); }
int cardHeightOf(const TableView& view) { return view.pictureSize(CardHeight); }

// The pictures for the card size of `tableView`, in place of the current ones,
// which go first so that two sizes are never held at once.
int makePictures() {
    pictures.reset();
    deckSheet = nullptr;
    const int width = cardWidthOf(tableView), height = cardHeightOf(tableView);
    pictures.emplace(width, height);
    deckSheet = pictures->sheet();
    if (!deckSheet) {
        if (width == CardWidth && height == CardHeight)
            printf("Unable to load deck.bmp: %s\n", SDL_GetError());
        backRect = {0, 0, 0, 0};
        faceRect = {0, 0, 0, 0};
        return -1;
    }
    backRect = pictures->cellRect(SheetBackCell);
    faceRect = pictures->cellRect(0);
    return 0;
}

// A null target stands for defaultTarget, so loadDeckSheet must have run before a caller leaves
// the target out.
int blitCell(int cell, int pixelX, int pixelY, SDL_Surface* target) {
    if (!target) target = defaultTarget;
    if (!deckSheet) {
        SDL_SetError("there are no card pictures");
        return -1;
    }
    return pictures->blit(cell, pixelX, pixelY, target);
}

} // namespace

int loadDeckSheet(SDL_Surface* target) {
    defaultTarget = target;
    return makePictures();
}

void unloadDeckSheet() {
    pictures.reset();
    deckSheet = nullptr;
    defaultTarget = nullptr;
    backRect = {0, 0, 0, 0};
    faceRect = {0, 0, 0, 0};
}

int drawCardFace(int pixelX, int pixelY, int id, SDL_Surface* target) {
    // Ids outside the faces are clamped: -5 draws cell 0, and anything above HighestCardId draws
    // that last face.
    if (id < 0) id = 0;
    if (id > HighestCardId) id = HighestCardId;
    if (deckSheet) faceRect = pictures->cellRect(id);
    return blitCell(id, pixelX, pixelY, target);
}

int drawCardBack(int pixelX, int pixelY, SDL_Surface* target) {
    return blitCell(SheetBackCell, pixelX, pixelY, target);
}

int drawEmptySlot(int pixelX, int pixelY, int style, SDL_Surface* target) {
    // Style 0 or below means no slot picture: nothing is drawn, and that counts as success.
    if (style <= 0) return 0;
    if (style > SheetSlotStyles) style = SheetSlotStyles;
    if (deckSheet) faceRect = pictures->cellRect(sheetSlotCell(style));
    return blitCell(sheetSlotCell(style), pixelX, pixelY, target);
}

void drawCards(const CardStack& cards, const TableView& view, SDL_Surface* target) {
    for (int i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        const int pixelX = view.screenX(card.x), pixelY = view.screenY(card.y);
        if (card.faceUp)
            drawCardFace(pixelX, pixelY, card.id, target);
        else
            drawCardBack(pixelX, pixelY, target);
    }
}

bool cardSetServes(const TableView& view) {
    const int width = cardWidthOf(view), height = cardHeightOf(view);
    if (width == CardWidth && height == CardHeight) return true;
    // Asks about the file only; the pictures in use are left as they are.
    return checkCardSet(cardSetScale(width, height));
}

int fitCardPictures() {
    // When the size matches, a null deckSheet from an earlier failure gives -1 at once; making the
    // pictures is not tried again.
    if (pictures && pictures->width() == cardWidthOf(tableView) &&
        pictures->height() == cardHeightOf(tableView))
        return deckSheet ? 0 : -1;
    const int made = makePictures();
    // makePictures has filled pictures by now even when it returns -1, so no test for empty is
    // needed here.
    if (pictures->outOfMemory())
        fprintf(stderr, "Solvane: %s; the cards are not drawn\n", SDL_GetError());
    return made;
}

void finishCardPictures() {
    if (pictures) pictures->finish();
}
