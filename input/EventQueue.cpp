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
    return SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, mask) > 0;
}

bool keyQueued(SDLKey key) {
    SDL_Event queued[EventQueueCapacity];
    const int count = SDL_PeepEvents(queued, EventQueueCapacity, SDL_PEEKEVENT, SDL_KEYDOWNMASK);
    for (int i = 0; i < count; ++i)
        if (queued[i].key.keysym.sym == key) return true;
    return false;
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
    return testSeams.pointerButtons ? testSeams.pointerButtons() : buttons;
}

bool leftReleaseLost() {
    return (pointerState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_LEFT)) == 0 &&
           !eventQueued(SDL_MOUSEBUTTONUPMASK);
}
