#include "RepairRect.h"

#include "Presenter.h"

void moveImageOnScreen(SDL_Surface* screen, SDL_Surface* saved, SDL_Surface* image, int fromX,
                       int fromY, int toX, int toY, int w, int h) {
    RepairRect repair = repairRectAt(fromX, fromY, w, h);
    SDL_Rect at = {static_cast<Sint16>(toX), static_cast<Sint16>(toY), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)};
    // SDL clips the blit rectangles in place, so the areas to present are
    // taken first.
    SDL_Rect changed[2] = {repair.source, at};
    SDL_BlitSurface(saved, &repair.source, screen, &repair.destination);
    SDL_BlitSurface(image, nullptr, screen, &at);
    presenter.presentAreas(screen, changed, 2);
}
