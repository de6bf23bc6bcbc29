/*
 * Sends partial updates to the display and tracks whether the newest may still be waiting inside
 * SDL. Presenting sets a flag and a deadline in state shared by the whole file; the caller then
 * polls settlePresentation, which sleeps in short slices until the deadline, pumps events once
 * more and clears the flag. Another present before then moves the deadline back.
 */
#include "PresentAreas.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Timing.h"

namespace {

using Clock = std::chrono::steady_clock;

bool unsettled = false;
Clock::time_point settledBy;

} // namespace

void presentAreas(SDL_Surface* screen, const SDL_Rect* areas, int count) {
    constexpr int MaxAreas = 4;
    SDL_Rect clipped[MaxAreas];
    int kept = 0;
    for (int i = 0; i < count && kept < MaxAreas; ++i) {
        // Both ends are clipped, not just the origin: x = -10 with w = 30 gives left 0 and right
        // 20, so a width of 20.
        int left = std::max<int>(areas[i].x, 0);
        int top = std::max<int>(areas[i].y, 0);
        int right = std::min<int>(areas[i].x + areas[i].w, screen->w);
        int bottom = std::min<int>(areas[i].y + areas[i].h, screen->h);
        if (right <= left || bottom <= top) continue;
        clipped[kept++] = {static_cast<Sint16>(left), static_cast<Sint16>(top),
                           static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
    }
    // Nothing visible was asked for, so an earlier update's deadline stays as it was.
    if (kept == 0) return;
    SDL_UpdateRects(screen, kept, clipped);
    // Shows the update now when a refresh has passed since SDL's last present.
    SDL_PumpEvents();
    unsettled = true;
    settledBy = Clock::now() + std::chrono::microseconds(PresentSettleMicros);
}

void presentWholeScreen(SDL_Surface* screen) {
    if (!screen) return;
    SDL_Rect whole = {0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h)};
    presentAreas(screen, &whole, 1);
}

bool settlePresentation() {
    if (!unsettled) return false;
    Clock::time_point now = Clock::now();
    if (now >= settledBy) {
        SDL_PumpEvents();
        unsettled = false;
        return false;
    }
    // The shorter of the two waits, so the last sleep ends about at the deadline.
    std::this_thread::sleep_for(
        std::min<Clock::duration>(settledBy - now, std::chrono::microseconds(PresentPollMicros)));
    return true;
}
