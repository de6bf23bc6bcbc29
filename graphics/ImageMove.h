#pragma once

#include <SDL.h>

#include "TableView.h"

// Moving a picture (the drag image) across the screen over the saved copy of
// the table, as drag steps and the glide do.

// The screen area to restore from the saved copy before an image moves away
// from table point (x, y): the screen pixels of the image's w x h table points
// with a margin of two points, which also takes in the last pixel a picture's
// rounding may reach. When the image hangs past the table's left or top edge
// the area starts at that edge: nothing is ever drawn beyond it.
struct RepairRect {
    SDL_Rect source;
    SDL_Rect destination;
};

inline RepairRect repairRectAt(const TableView& view, int x, int y, int w, int h) {
    RepairRect r;
    r.source = view.screenRect(x - 2, y - 2, w + 4, h + 4);
    if (x < 0) r.source.x = static_cast<Sint16>(view.screenX(0));
    if (y < 0) r.source.y = static_cast<Sint16>(view.screenY(0));
    r.destination = {r.source.x, r.source.y, 0, 0};
    return r;
}

// The two areas of the screen that moving an image changes: the repaired
// area it left and the area it now covers.
struct ImageMove {
    SDL_Rect changed[2];
};

// Moves `image`, the picture of w x h table points, on `screen` from table
// point (fromX, fromY) to (toX, toY) as `view` shows them: the area it leaves
// is repaired from `saved` and the image drawn at its new place. Nothing is
// presented.
ImageMove drawMovedImage(SDL_Surface* screen, SDL_Surface* saved, SDL_Surface* image,
                         const TableView& view, int fromX, int fromY, int toX, int toY, int w,
                         int h);
