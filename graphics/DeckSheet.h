#pragma once

#include <SDL.h>

#include "SheetLayout.h"
#include "model/CardStack.h"

constexpr const char* DeckSheetPath = "gfx/deck_default.bmp";

// What a card sheet's header says before any pixel memory is taken for it.
// Acceptable leaves the rest to SDL's loader, which refuses the malformed
// headers it cannot read on its own, cheaply. The other two would have it
// allocate the declared picture in full first: a header may claim tens of
// gigabytes in a file of a few bytes.
enum class SheetHeader { Acceptable, LargerThanFile, FarTooLarge };
// The bytes from the file's start that decide; a shorter file is read whole.
constexpr int SheetHeaderBytes = 54;
SheetHeader checkSheetHeader(const Uint8* head, int length, long long fileSize);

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
// Each card where it lies, bottom first, face or back as it shows.
void drawCards(const CardStack& cards, SDL_Surface* target = nullptr);
