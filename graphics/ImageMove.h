#pragma once

#include <SDL.h>

// Moving a picture (the drag image) across the screen over the saved copy of
// the table, as drag steps and the glide do.

// The screen area to restore from the saved copy before an image moves away
// from (x, y): the image's w x h with a two-pixel margin, pinned to the left
// and top edges when the image hangs past them.
struct RepairRect {
    SDL_Rect source;
    SDL_Rect destination;
};

inline RepairRect repairRectAt(int x, int y, int w, int h) {
    RepairRect r;
    r.source = {static_cast<Sint16>(x - 2), static_cast<Sint16>(y - 2), static_cast<Uint16>(w + 4),
                static_cast<Uint16>(h + 4)};
    if (x < 0) r.source.x = 0;
    if (y < 0) r.source.y = 0;
    r.destination = {r.source.x, r.source.y, 0, 0};
    return r;
}

// The two areas of the screen that moving an image changes: the repaired
// area it left and the area it now covers.
struct ImageMove {
    SDL_Rect changed[2];
};

// Moves `image` (w x h) on `screen` from (fromX, fromY) to (toX, toY): the
// area it leaves is repaired from `saved` and the image drawn at its new
// place. Nothing is presented.
ImageMove drawMovedImage(SDL_Surface* screen, SDL_Surface* saved, SDL_Surface* image, int fromX,
                         int fromY, int toX, int toY, int w, int h);
