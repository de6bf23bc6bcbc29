/*
 * Puts whole frames and partial updates on the display, and paces drags and animations by a steady
 * clock. Partial updates go out through presentAreas, which sets a deadline that screenSettled
 * polls; a flip ends that wait and is itself timed. The shortest of the recent flip times goes to
 * AnimationClock, which reads it once at construction and uses it to skip frames or start their
 * presents early.
 */
#include "Presenter.h"

#include <algorithm>
#include <thread>

#include "Timing.h"
#include "seams/TestSeams.h"

void Presenter::presentAreas(SDL_Surface* screen, const SDL_Rect* areas, int count) {
    constexpr int MaxAreas = 4;
    SDL_Rect clipped[MaxAreas];
    int kept = 0;
    for (int i = 0; i < count && kept < MaxAreas; ++i) {
        int left = std::max<int>(areas[i].x, 0);
        int top = std::max<int>(areas[i].y, 0);
        int right = std::min<int>(areas[i].x + areas[i].w, screen->w);
        int bottom = std::min<int>(areas[i].y + areas[i].h, screen->h);
        if (right <= left || bottom <= top) continue;
        clipped[kept++] = {static_cast<Sint16>(left), static_cast<Sint16>(top),
                           static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
    }
    // With no visible area, neither the flag nor the deadline of an earlier update changes.
    if (kept == 0) return;
    SDL_UpdateRects(screen, kept, clipped);
    // Shows the update now when a refresh has passed since SDL's last present.
    SDL_PumpEvents();
    unsettled = true;
    settledBy = Clock::now() + std::chrono::microseconds(PresentSettleMicros);
}

void Presenter::presentFrame(SDL_Surface* screen) {
    if (!screen) return;
    const Clock::time_point begun = Clock::now();
    SDL_Flip(screen);
    // The newest first; the oldest drops out.
    std::copy_backward(frameCosts, frameCosts + FrameCosts - 1, frameCosts + FrameCosts);
    frameCosts[0] = Clock::now() - begun;
    // Counts up to the array's size and stays there, so it tells how many leading slots hold real
    // times.
    frameCostsKnown = std::min(frameCostsKnown + 1, FrameCosts);
    // The flip showed any partial update that was still waiting.
    unsettled = false;
}

Presenter::Clock::duration Presenter::frameCost() const {
    // Before any flip has been timed, an animation starts its presents at the due time rather than
    // ahead of it.
    if (frameCostsKnown == 0) return Clock::duration::zero();
    // Only filled slots are compared; the zeros the others start with would otherwise win the
    // minimum.
    return *std::min_element(frameCosts, frameCosts + frameCostsKnown);
}

void Presenter::presentWholeScreen(SDL_Surface* screen) {
    if (!screen) return;
    SDL_Rect whole = {0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h)};
    presentAreas(screen, &whole, 1);
}

bool Presenter::screenSettled() {
    if (!unsettled) return true;
    Clock::time_point now = Clock::now();
    if (now >= settledBy) {
        SDL_PumpEvents();
        unsettled = false;
        return true;
    }
    std::this_thread::sleep_for(
        std::min<Clock::duration>(settledBy - now, std::chrono::microseconds(PresentPollMicros)));
    return false;
}

Presenter::Clock::time_point Presenter::nextDragStepDue() const {
    return lastDragStepShown + std::chrono::microseconds(FramePeriodMicros);
}

bool Presenter::dragStepDue() const { return Clock::now() >= nextDragStepDue(); }

void Presenter::sleepUntilDragStepDue() const {
    // Pointer motion that arrives meanwhile is taken by the event loop before
    // anything is shown, so the picture is as fresh as it can be.
    std::this_thread::sleep_until(nextDragStepDue());
}

void Presenter::presentDragStep(SDL_Surface* screen, const SDL_Rect* areas, int count) {
    presentAreas(screen, areas, count);
    lastDragStepShown = Clock::now();
}

namespace {

constexpr std::chrono::microseconds FramePeriod(FramePeriodMicros);

} // namespace

AnimationClock::AnimationClock(const Presenter& presenter)
    : start(Clock::now()), cost(presenter.frameCost()) {}

bool AnimationClock::worthPresenting(int step) const {
    if (!testSeams.framePacing) return true;
    // With a cost of 2.5 periods and instant drawing, steps 0 and 1 are skipped (2.5 is not below
    // 1 or 2) and step 2 is presented (2.5 < 3).
    return Clock::now() + cost < start + (step + 1) * FramePeriod;
}

void AnimationClock::waitToPresent(int step) const {
    if (!testSeams.framePacing) return;
    // Starts early by the cost of a present, so the picture arrives when the step is due. A moment
    // already past returns without sleeping.
    std::this_thread::sleep_until(start + step * FramePeriod - cost);
}
