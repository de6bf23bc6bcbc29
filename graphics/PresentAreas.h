#pragma once

#include <SDL.h>

// Presents the given areas of the display, each clipped to it first (SDL
// expects rectangles wholly on the screen). Areas wholly off it are skipped.
void presentAreas(SDL_Surface* screen, const SDL_Rect* areas, int count);
