#include "DragPresenter.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "Game.h"
#include "graphics/PointerState.h"
#include "graphics/Timing.h"

DragPresenter dragPresenter;

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point lastShown;

// A burst of pointer motion larger than the queue (a fast mouse while the
// game was busy) loses its newest events, the last position among them and
// perhaps the button's release.
bool overflowed = false;

bool queueFull() {
    SDL_Event queued[EventQueueCapacity];
    // The event being handled has just left the queue.
    return SDL_PeepEvents(queued, EventQueueCapacity, SDL_PEEKEVENT, SDL_ALLEVENTS) >=
           EventQueueCapacity - 1;
}

// The pointer itself is up to date even when the queue could not hold its
// events: the image goes where the pointer is, and a release that was lost
// with the motion ends the drag there.
void catchUpWithPointer() {
    int x, y;
    pointerState(&x, &y);
    table.moveDrag(x, y);
    endDragIfReleaseLost();
}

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
    if (queueFull()) overflowed = true;
    if (motionWaiting()) return;
    if (overflowed) {
        overflowed = false;
        catchUpWithPointer();
        if (!dragging) return;
    }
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
