#pragma once

#include <SDL.h>

// A 16 x 16 grid of glyph cells with per-pixel alpha, loaded from a directory
// holding "font.ini" (the sheet's edge N), "font.raw" (N x N coverage bytes)
// and "font.dat" (256 glyph widths).
struct BitmapFont {
    SDL_Surface* sheet;
    int sheetSize;
    int cellSize;
    int* widths;
    unsigned char* pixels;
};

// Edge lengths outside this range are refused: the grid needs at least one
// pixel per cell, and N * N * 4 must fit comfortably in 32 bits.
constexpr int FontMinSheetSize = 16;
constexpr int FontMaxSheetSize = 4096;

BitmapFont* loadFont(const char* dir);
BitmapFont* loadFontTinted(const char* dir, float red, float green, float blue, float alpha);
void freeFont(BitmapFont* font);
