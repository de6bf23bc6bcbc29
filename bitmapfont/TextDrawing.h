/*
 * Formats printf-style text and blits it byte by byte from a font's sheet, or measures it by the
 * same widths.
 */
#pragma once

#include <SDL.h>

#include "BitmapFont.h"

// Formatted text is cut at this many characters.
constexpr int TextBufferSize = 1024;

// A newline is drawn as a glyph like other bytes; the pen never moves down.
void drawText(SDL_Surface* target, const BitmapFont* font, int x, int y, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int textWidth(const BitmapFont* font, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Positions are narrowed to signed 16 bits; returns SDL_BlitSurface's result.
int blitRegion(SDL_Surface* target, SDL_Surface* source, int x, int y, int w, int h, int sx,
               int sy);
