#include "DragPresenter.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "Game.h"
#include "graphics/Timing.h"

DragPresenter dragPresenter;

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point lastShown;

bool motionWaiting() {
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_MOUSEMOTIONMASK) > 0;
}

Clock::time_point nextRefresh() { return lastShown + std::chrono::microseconds(FramePeriodMicros); }

void show() {
    table.showDrag();
    lastShown = Clock::now();
}

} // namespace

void DragPresenter::moved() {
    if (motionWaiting()) return;
    if (Clock::now() >= nextRefresh()) show();
}

bool DragPresenter::pending() const { return dragging && !table.dragShown(); }

void DragPresenter::showPending() {
    if (!pending()) return;
    if (Clock::now() < nextRefresh()) {
        // Pointer motion that arrives meanwhile is taken by the event loop
        // before anything is shown, so the picture is as fresh as it can be.
        std::this_thread::sleep_until(nextRefresh());
        return;
    }
    show();
}
