#pragma once

#include <SDL.h>

// The 800x600 card sheet's file: read only when it is taken whole, whatever its
// header claims.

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

struct RegularFile;
// Sets SDL's error to why a data file at `path` could not be opened.
void setOpenError(const RegularFile& opened, const char* path);

// The sheet as its file holds it, the caller's to free; null, with SDL's error
// saying why, when it is missing, unreadable or no picture SDL reads.
SDL_Surface* readDeckSheetFile();
