#include "EventWait.h"
#include "Game.h"

namespace {

// Returns false when the event is a quit request, which ends the program at
// once, without handling anything queued behind it.
bool dispatch(const SDL_Event& event, bool& quit) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) quit = true;
        onKeyDown(&event);
        break;
    case SDL_MOUSEMOTION:
        onMouseMotion(&event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        onMouseButtonDown(&event);
        break;
    case SDL_MOUSEBUTTONUP:
        onMouseButtonUp(&event);
        break;
    case SDL_VIDEOEXPOSE:
        presenter.presentWholeScreen(displaySurface);
        break;
    case SDL_ACTIVEEVENT:
        if (event.active.gain) presenter.presentWholeScreen(displaySurface);
        break;
    case SDL_QUIT:
        return false;
    default:
        break;
    }
    return true;
}

} // namespace

LoopEnd runEventLoop() {
    SDL_Event event;
    bool quit = false;
    for (;;) {
        while (SDL_PollEvent(&event)) {
            if (!dispatch(event, quit)) return LoopEnd::QuitRequest;
        }
        // Escape is honoured only once everything queued behind it has been handled.
        if (quit) return LoopEnd::Escape;
        // Rather than sleep until a release that may never come. The drop
        // pumps events while it glides, so look at the queue again after it.
        if (endDragIfReleaseLost()) continue;
        // The pointer stopped: its last step of the drag is shown, once a
        // refresh has passed since the one before.
        if (dragging && !showDragStepIfDue()) {
            presenter.sleepUntilDragStepDue();
            continue;
        }
        if (!presenter.screenSettled()) continue;
        // Nothing to do until the player acts: sleep rather than spin.
        waitForInput();
    }
}

void onKeyDown(const SDL_Event* event) {
    SDLKey key = event->key.keysym.sym;
    if (key == SDLK_n) startNewDeal();
    if (key == SDLK_a) playVictoryCascade();
    if (key == SDLK_r) table.draw();
}
