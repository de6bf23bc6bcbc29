#include "Presenter.h"

#include <algorithm>
#include <thread>

#include "PointerState.h"
#include "Table.h"
#include "Timing.h"
#include "model/TestSeams.h"

Presenter presenter;

namespace {

bool queueFull() {
    SDL_Event queued[EventQueueCapacity];
    // The event being handled has just left the queue.
    return SDL_PeepEvents(queued, EventQueueCapacity, SDL_PEEKEVENT, SDL_ALLEVENTS) >=
           EventQueueCapacity - 1;
}

bool motionWaiting() {
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_MOUSEMOTIONMASK) > 0;
}

} // namespace

FramePacer::FramePacer() : deadline(Clock::now()) {}

void FramePacer::waitForNextFrame() {
    if (!testSeams.framePacing) return;
    deadline += std::chrono::microseconds(FramePeriodMicros);
    Clock::time_point now = Clock::now();
    if (deadline > now)
        std::this_thread::sleep_until(deadline);
    else
        deadline = now;
}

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
    if (kept == 0) return;
    SDL_UpdateRects(screen, kept, clipped);
    // Shows the update now when a refresh has passed since SDL's last present.
    SDL_PumpEvents();
    unsettled = true;
    settledBy = Clock::now() + std::chrono::microseconds(PresentSettleMicros);
}

void Presenter::presentFrame(SDL_Surface* screen) {
    if (!screen) return;
    SDL_Flip(screen);
    // The flip showed any partial update that was still waiting.
    unsettled = false;
}

void Presenter::presentWholeScreen(SDL_Surface* screen) {
    if (!screen) return;
    SDL_Rect whole = {0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h)};
    presentAreas(screen, &whole, 1);
}

bool Presenter::settle() {
    if (!unsettled) return false;
    Clock::time_point now = Clock::now();
    if (now >= settledBy) {
        SDL_PumpEvents();
        unsettled = false;
        return false;
    }
    std::this_thread::sleep_for(
        std::min<Clock::duration>(settledBy - now, std::chrono::microseconds(PresentPollMicros)));
    return true;
}

Presenter::Clock::time_point Presenter::nextDragRefresh() const {
    return lastDragShown + std::chrono::microseconds(FramePeriodMicros);
}

void Presenter::showDrag(Table& table) {
    table.showDrag();
    lastDragShown = Clock::now();
}

void Presenter::dragMoved(Table& table, bool (*catchUpWithPointer)()) {
    if (queueFull()) queueOverflowed = true;
    if (motionWaiting()) return;
    if (queueOverflowed) {
        queueOverflowed = false;
        if (!catchUpWithPointer()) return;
    }
    if (Clock::now() >= nextDragRefresh()) showDrag(table);
}

bool Presenter::dragPending(const Table& table, bool dragging) const {
    return dragging && !table.dragShown();
}

void Presenter::showPendingDrag(Table& table, bool dragging) {
    if (!dragPending(table, dragging)) return;
    if (Clock::now() < nextDragRefresh()) {
        // Pointer motion that arrives meanwhile is taken by the event loop
        // before anything is shown, so the picture is as fresh as it can be.
        std::this_thread::sleep_until(nextDragRefresh());
        return;
    }
    showDrag(table);
}
