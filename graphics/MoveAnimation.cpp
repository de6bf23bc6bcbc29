#include "MoveAnimation.h"

#include <SDL.h>

#include "Presenter.h"
#include "RepairRect.h"
#include "model/Table.h"

namespace {

int interpolate(int from, int to, float t) {
    float start = static_cast<float>(from);
    float distance = static_cast<float>(to - from);
    return static_cast<int>(start + distance * t + 0.5f);
}

} // namespace

void interpolatePoint(int x0, int y0, int x1, int y1, float t, int* x, int* y) {
    *x = interpolate(x0, x1, t);
    *y = interpolate(y0, y1, t);
}

void Table::animateMove(int* x, int* y, const int* targetX, const int* targetY, int w, int h,
                        SDL_Surface* from, SDL_Surface* image) {
    // In single precision t reaches 1.0000001 after ten steps of 0.1, which
    // ends the loop: exactly ten frames (double precision would give eleven).
    const float step = 0.1f;
    FramePacer pacer;
    bool firstFrame = true;
    for (float t = 0.0f; t <= 1.0f; t += step) {
        if (!firstFrame) pacer.waitForNextFrame();
        firstFrame = false;
        SDL_PumpEvents();
        int nx, ny;
        // Each frame starts from where the previous one left the image, so the
        // glide eases in and out.
        interpolatePoint(*x, *y, *targetX, *targetY, t, &nx, &ny);
        RepairRect repair = repairRectAt(*x, *y, w, h);
        *x = nx;
        *y = ny;
        SDL_Rect at = {static_cast<Sint16>(nx), static_cast<Sint16>(ny), static_cast<Uint16>(w),
                       static_cast<Uint16>(h)};
        // Only these two areas change in a frame; SDL clips the blit rectangles
        // in place, so they are noted first.
        SDL_Rect changed[2] = {repair.source, at};
        SDL_BlitSurface(from, &repair.source, screen, &repair.destination);
        SDL_BlitSurface(image, nullptr, screen, &at);
        presenter.presentAreas(screen, changed, 2);
    }
    // The last frame stays up for a whole refresh before the table is repainted.
    pacer.waitForNextFrame();
    draw();
    SDL_FreeSurface(dragImage);
    dragImage = nullptr;
}
