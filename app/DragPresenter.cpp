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

// SDL 1.2's event queue holds this many events. A burst of pointer motion
// larger than that (a fast mouse while the game was busy) loses its newest
// events, the last position among them and perhaps the button's release.
constexpr int EventQueueCapacity = 128;
bool overflowed = false;

bool queueFull() {
    SDL_Event queued[EventQueueCapacity];
    // The event being handled has just left the queue.
    return SDL_PeepEvents(queued, EventQueueCapacity, SDL_PEEKEVENT, SDL_ALLEVENTS) >=
           EventQueueCapacity - 1;
}

// Reads the pointer itself, which SDL keeps up to date even when the queue
// could not hold its events, and ends the drag if the button was let go.
void catchUpWithPointer() {
    int x, y;
    Uint8 buttons = SDL_GetMouseState(&x, &y);
    table.moveDrag(x, y);
    SDL_Event release;
    if ((buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) == 0 &&
        SDL_PeepEvents(&release, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONUPMASK) == 0) {
        release = {};
        release.type = SDL_MOUSEBUTTONUP;
        release.button.button = SDL_BUTTON_LEFT;
        release.button.state = SDL_RELEASED;
        release.button.x = static_cast<Uint16>(x);
        release.button.y = static_cast<Uint16>(y);
        SDL_PushEvent(&release);
    }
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
