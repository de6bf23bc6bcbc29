#include "ImageMove.h"

ImageMove drawMovedImage(SDL_Surface* screen, SDL_Surface* saved, SDL_Surface* image,
                         const TableView& view, int fromX, int fromY, int toX, int toY, int w,
                         int h) {
    RepairRect repair = repairRectAt(view, fromX, fromY, w, h);
    SDL_Rect at = view.screenRect(toX, toY, w, h);
    if (image) {
        at.w = static_cast<Uint16>(image->w);
        at.h = static_cast<Uint16>(image->h);
    }
    // SDL clips the blit rectangles in place, so the areas to present are
    // taken first.
    ImageMove move = {{repair.source, at}};
    // Either surface is missing when there was no memory for it, and SDL's
    // blit does not refuse a null destination: it writes through it.
    if (saved) SDL_BlitSurface(saved, &repair.source, screen, &repair.destination);
    if (image) SDL_BlitSurface(image, nullptr, screen, &at);
    return move;
}
