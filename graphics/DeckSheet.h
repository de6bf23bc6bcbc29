#pragma once

#include <SDL.h>

#include "SheetFile.h"
#include "SheetLayout.h"
#include "TableView.h"
#include "model/CardStack.h"

// The card routines the game draws with, on the one set of card pictures of
// the run (CardPictures.h), made for the card size of `tableView`.

// The surface the cards are blitted from; null when there are no pictures.
extern SDL_Surface* deckSheet;
extern SDL_Surface* defaultTarget;
extern SDL_Rect backRect;
extern SDL_Rect faceRect;

// Records `target` as the default target and makes the card pictures for the
// card size of `tableView` as it stands: 0 when there are pictures, -1 when
// none could be made. At the 800x600 sheet's size a sheet that cannot be read
// is reported on standard output, "Unable to load deck.bmp: " and the reason;
// no memory for cards of another size is not reported (start-up then shows
// the 800x600 table instead, and says why).
int loadDeckSheet(SDL_Surface* target);
// Frees the pictures and puts every global above back as it was before the
// first load. The game keeps its pictures for the whole run; tests that load
// one after another call this in between.
void unloadDeckSheet();
int drawCardFace(int pixelX, int pixelY, int id, SDL_Surface* target = nullptr);
int drawCardBack(int pixelX, int pixelY, SDL_Surface* target = nullptr);
int drawEmptySlot(int pixelX, int pixelY, int style, SDL_Surface* target = nullptr);
// Each card where `view` shows the point it lies on, bottom first, face or
// back as it shows.
void drawCards(const CardStack& cards, const TableView& view, SDL_Surface* target = nullptr);

// Whether the cards of `view`'s card size can be had from what they are made
// of, from the sizes that the files declare (nothing big is read or kept):
// always at the 800x600 sheet's own size, otherwise when the picture set that
// gives that size is there and whole. False with SDL's error saying why.
bool cardSetServes(const TableView& view);
// After `tableView` changed: makes the pictures for its card size in place of
// the current ones when that size differs, and does nothing when it does not.
// The cards are then made as they are first drawn, as after loadDeckSheet.
// 0 when there are pictures, -1 when none could be made, every reason said on
// standard error.
int fitCardPictures();
// Makes every card not yet made, and lets go of what they are made from.
void finishCardPictures();
