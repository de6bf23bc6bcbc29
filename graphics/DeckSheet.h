#pragma once

#include <SDL.h>

#include <cstdio>

#include "LargerCards.h"
#include "SheetLayout.h"
#include "TableView.h"
#include "model/CardStack.h"

constexpr const char* DeckSheetPath = "gfx/deck_default.bmp";
// The larger picture sets (SheetLayout.h), for cards larger than the sheet's.
constexpr const char* DeckSheet2xPath = "gfx/deck_2x.cells";
constexpr const char* DeckSheet4xPath = "gfx/deck_4x.cells";

// What a card sheet's header says before any pixel memory is taken for it.
// Acceptable leaves the rest to SDL's loader, which refuses the malformed
// headers it cannot read on its own, cheaply. The other two would have it
// allocate the declared picture in full first: a header may claim tens of
// gigabytes in a file of a few bytes.
enum class SheetHeader { Acceptable, LargerThanFile, FarTooLarge };
// The bytes from the file's start that decide; a shorter file is read whole.
constexpr int SheetHeaderBytes = 54;
// With the 800x600 sheet's limits, or with others.
SheetHeader checkSheetHeader(const Uint8* head, int length, long long fileSize);

struct RegularFile;
// Sets SDL's error to why a data file at `path` could not be opened.
void setOpenError(const RegularFile& opened, const char* path);
SheetHeader checkSheetHeader(const Uint8* head, int length, long long fileSize, long long maxWidth,
                             long long maxHeight);

extern SDL_Surface* deckSheet;
extern SDL_Surface* defaultTarget;
extern SDL_Rect backRect;
extern SDL_Rect faceRect;

int loadDeckSheet(SDL_Surface* target);
// Frees the sheet and everything made from it, and puts every global above back
// as it was before the first load. The game keeps its sheet for the whole run;
// tests that load one sheet after another call this in between.
void unloadDeckSheet();
int drawCardFace(int x, int y, int id, SDL_Surface* target = nullptr);
int drawCardBack(int x, int y, SDL_Surface* target = nullptr);
int drawEmptySlot(int x, int y, int style, SDL_Surface* target = nullptr);
// Each card where `view` shows the point it lies on, bottom first, face or
// back as it shows.
void drawCards(const CardStack& cards, const TableView& view, SDL_Surface* target = nullptr);

// Draws every card from now on with the prepared pictures, in place of the
// sheet's; takes them over. Each card is made from the set when it is first
// drawn, so that the first picture waits only for the cards it shows. Without
// a sheet (it failed to load) there are no pictures at all, and these are
// dropped.
void useLargerCards(LargerCards cards);
// Makes every card not yet made, and lets the set go.
void finishLargerCards();
