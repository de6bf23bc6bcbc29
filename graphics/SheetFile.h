#pragma once

#include <SDL.h>

// The 800x600 card sheet's file, and the game's other BMP files (the window's
// icon): read only when the picture is taken whole, whatever its header
// claims.

constexpr const char* DeckSheetPath = "gfx/deck_default.bmp";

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
SheetHeader checkSheetHeader(const Uint8* head, int length, long long fileSize, long long maxWidth,
                             long long maxHeight);

struct RegularFile;
// Sets SDL's error to why a data file at `path` could not be opened.
void setOpenError(const RegularFile& opened, const char* path);

// The sheet as its file holds it, the caller's to free; null, with SDL's error
// saying why, when it is missing, unreadable or no picture SDL reads.
SDL_Surface* readDeckSheetFile();
// Any BMP data file of the game, read the same way: `what` names what it may
// be at most maxWidth x maxHeight pixels, for the error ("a card sheet").
SDL_Surface* readBmpFile(const char* path, long long maxWidth, long long maxHeight,
                         const char* what);
