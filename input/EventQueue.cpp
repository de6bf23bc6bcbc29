/*
 * Inspects and thins SDL's event queue through SDL_PeepEvents, whose action argument decides
 * whether events are copied or removed. Local arrays hold a full queue's worth, so one call can
 * take in everything waiting. A full queue noticed by watchForOverflow is remembered in
 * overflowSeen until overflowedSinceLastAsked reports and clears it.
 */
#include "EventQueue.h"

#include "seams/TestSeams.h"

namespace {

int queuedCount(Uint32 mask) {
    SDL_Event queued[EventQueueCapacity];
    return SDL_PeepEvents(queued, EventQueueCapacity, SDL_PEEKEVENT, mask);
}

} // namespace

bool eventQueued(Uint32 mask) {
    SDL_Event waiting;
    // A failed peek returns -1, which counts as nothing waiting.
    return SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, mask) > 0;
}

bool keyQueued(SDLKey key) {
    SDL_Event queued[EventQueueCapacity];
    const int count = SDL_PeepEvents(queued, EventQueueCapacity, SDL_PEEKEVENT, SDL_KEYDOWNMASK);
    for (int i = 0; i < count; ++i)
        if (queued[i].key.keysym.sym == key) return true;
    return false;
}

int queuedKeyCount() { return queuedCount(SDL_KEYDOWNMASK); }

void dropKeysAfter(int keep, bool (*unwanted)(const SDL_Event& key)) {
    if (queuedKeyCount() <= keep) return;
    // Everything is taken out and the rest put back in one go: nothing else
    // fills the queue in between (SDL adds events only when pumped, on this
    // thread), so the order stays as it was.
    SDL_Event queued[EventQueueCapacity];
    const int count = SDL_PeepEvents(queued, EventQueueCapacity, SDL_GETEVENT, SDL_ALLEVENTS);
    int kept = 0;
    int keys = 0;
    for (int i = 0; i < count; ++i) {
        // The order of these tests matters: keys counts key presses only, and unwanted is not
        // asked about the first keep of them. With keep 1, the first press stays unasked and the
        // second is tested.
        if (queued[i].type == SDL_KEYDOWN && keys++ >= keep && unwanted(queued[i])) continue;
        queued[kept++] = queued[i];
    }
    SDL_PeepEvents(queued, kept, SDL_ADDEVENT, 0);
}

namespace {

bool overflowSeen = false;

} // namespace

void watchForOverflow() {
    if (queuedCount(SDL_ALLEVENTS) >= EventQueueCapacity - 1) overflowSeen = true;
}

bool overflowedSinceLastAsked() {
    const bool seen = overflowSeen;
    overflowSeen = false;
    return seen;
}

void makeRoomForPresses() {
    if (queuedCount(SDL_ALLEVENTS) < EventQueueCapacity / 2) return;
    SDL_Event motion[EventQueueCapacity];
    SDL_PeepEvents(motion, EventQueueCapacity, SDL_GETEVENT, SDL_MOUSEMOTIONMASK);
}

Uint8 pointerState(int* x, int* y) {
    Uint8 buttons = SDL_GetMouseState(x, y);
    // Runs after SDL's own query, so that a scripted position can replace the real one.
    if (testSeams.pointerPosition) testSeams.pointerPosition(x, y);
    return testSeams.pointerButtons ? testSeams.pointerButtons() : buttons;
}

bool leftReleaseLost() {
    return (pointerState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_LEFT)) == 0 &&
           !eventQueued(SDL_MOUSEBUTTONUPMASK);
}

SDL_ResizeEvent latestResize(const SDL_ResizeEvent& resize) {
    SDL_Event later[EventQueueCapacity];
    const int count = SDL_PeepEvents(later, EventQueueCapacity, SDL_GETEVENT, SDL_VIDEORESIZEMASK);
    // Events come out oldest first, so the last one is the newest; with none waiting, or on an
    // error, the given resize stands.
    return count > 0 ? later[count - 1].resize : resize;
}
