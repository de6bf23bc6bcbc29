#include "MoveAnimation.h"

#include <SDL.h>

#include "ImageMove.h"
#include "Presenter.h"
#include "Table.h"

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

void Table::animateMove(TableRect& rect, TablePoint target, SDL_Surface* from, SDL_Surface* image) {
    // In single precision t reaches 1.0000001 after ten steps of 0.1, which
    // ends the loop: exactly ten frames (double precision would give eleven).
    const float step = 0.1f;
    // Every frame is drawn, each from where the one before left the image;
    // a frame whose picture could not reach the screen before the next is due
    // is not presented (AnimationClock). The last one always is.
    AnimationClock clock(presenter);
    int frame = 0;
    for (float t = 0.0f; t <= 1.0f; t += step, ++frame) {
        SDL_PumpEvents();
        int nx, ny;
        // Each frame starts from where the previous one left the image, so the
        // glide eases in and out.
        interpolatePoint(rect.x, rect.y, target.x, target.y, t, &nx, &ny);
        drawMovedImage(screen, from, image, tableView, rect.x, rect.y, nx, ny, rect.w, rect.h);
        rect.x = nx;
        rect.y = ny;
        const bool last = !(t + step <= 1.0f);
        if (!last && !clock.worthPresenting(frame)) continue;
        clock.waitToPresent(frame);
        presenter.presentFrame(screen);
    }
    // The last frame stays up for a whole refresh before the table is
    // repainted, which is due as the frame after it.
    clock.waitToPresent(frame);
    draw();
    SDL_FreeSurface(image);
}
