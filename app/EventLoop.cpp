#include "EventWait.h"
#include "Game.h"
#include "VideoMode.h"
#include "graphics/TableView.h"
#include "input/EventQueue.h"

namespace {

// SDL reports the pointer in the screen's pixels; the handlers work in the
// table's points.
SDL_Event inTablePoints(const SDL_Event& event) {
    SDL_Event mapped = event;
    if (event.type == SDL_MOUSEMOTION) {
        const TablePoint p = tableView.pointerPoint(event.motion.x, event.motion.y);
        mapped.motion.x = static_cast<Uint16>(p.x);
        mapped.motion.y = static_cast<Uint16>(p.y);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        const TablePoint p = tableView.pointerPoint(event.button.x, event.button.y);
        mapped.button.x = static_cast<Uint16>(p.x);
        mapped.button.y = static_cast<Uint16>(p.y);
    }
    return mapped;
}

// The keys the desktop's other card games use. N, A and R ignore the
// modifiers; Z and Y act only with Ctrl, as there.
bool isUndo(const SDL_keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    return key.sym == SDLK_u || (key.sym == SDLK_z && ctrl && !shift);
}

bool isRedo(const SDL_keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    return (key.sym == SDLK_z && ctrl && shift) || (key.sym == SDLK_y && ctrl);
}

// F11 as in AisleRiot, Alt+Enter as in many desktop games.
bool isFullScreenToggle(const SDL_keysym& key) {
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

bool isUndoOrRedo(const SDL_Event& event) {
    return isUndo(event.key.keysym) || isRedo(event.key.keysym);
}

// Returns false when the event is a quit request, which ends the program at
// once, without handling anything queued behind it.
bool dispatch(const SDL_Event& screenEvent, bool& quit) {
    const SDL_Event event = inTablePoints(screenEvent);
    // A hint lasts until the player acts.
    if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) clearHint();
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
        if (!followScreenSize()) presenter.presentWholeScreen(displaySurface);
        break;
    case SDL_VIDEORESIZE: {
        // SDL learns of the window's later sizes as it pumps; it then knows
        // the size the window has and does not ask for an older one.
        SDL_PumpEvents();
        const SDL_ResizeEvent resize = latestResize(event.resize);
        followWindowSize(resize.w, resize.h);
        break;
    }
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
            // Only presses and releases glide or play the cascade; a drag's
            // motion, its hot path, is left alone.
            const bool mayAnimate = event.type == SDL_KEYDOWN ||
                                    event.type == SDL_MOUSEBUTTONDOWN ||
                                    event.type == SDL_MOUSEBUTTONUP;
            const int keysWaiting = mayAnimate ? queuedKeyCount() : 0;
            if (!dispatch(event, quit)) return LoopEnd::QuitRequest;
            // An undo or redo pressed while a glide or the cascade played
            // would take back a move the player has not seen end.
            if (mayAnimate) dropKeysAfter(keysWaiting, isUndoOrRedo);
        }
        // Escape is honoured only once everything queued behind it has been handled.
        if (quit) return LoopEnd::Escape;
        // Rather than sleep until a release that may never come. The drop
        // pumps events while it glides, so look at the queue again after it.
        if (dragging) {
            const int keysWaiting = queuedKeyCount();
            if (endDragIfReleaseLost()) {
                dropKeysAfter(keysWaiting, isUndoOrRedo);
                continue;
            }
        }
        // The pointer stopped: its last step of the drag is shown, once a
        // refresh has passed since the one before.
        if (dragging && !showDragStepIfDue()) {
            presenter.sleepUntilDragStepDue();
            continue;
        }
        if (!presenter.screenSettled()) continue;
        if (hintShown()) {
            const int left = hintMillisLeft();
            if (left == 0)
                clearHint();
            else
                waitForInputAtMost(left);
            continue;
        }
        // Nothing to do until the player acts: sleep rather than spin.
        waitForInput();
    }
}

void onKeyDown(const SDL_Event* event) {
    SDLKey key = event->key.keysym.sym;
    if (key == SDLK_n) startNewDeal();
    if (key == SDLK_a) playVictoryCascade();
    if (key == SDLK_r) table.draw();
    if (isUndo(event->key.keysym)) undoMove();
    if (isRedo(event->key.keysym)) redoMove();
    if (key == SDLK_h) showHint();
    if (isFullScreenToggle(event->key.keysym)) toggleFullScreen();
}
