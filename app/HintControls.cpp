/*
 * Tracks the hint on screen with one flag and its start time; the event loop polls the time left
 * and clears the hint at 0.
 */
#include <SDL.h>

#include "Game.h"
#include "PlayedMoves.h"
#include "graphics/Timing.h"
#include "model/Hint.h"

namespace {

bool shown = false;
Uint32 shownAt = 0;

} // namespace

void showHint() {
    // The lifted cards' picture is the screen's until the drop.
    if (dragging) return;
    clearHint();
    const std::optional<Move> hint = findHint(table, lastMove());
    if (hint)
        table.showHint(*hint);
    else
        table.showNoHint();
    shown = true;
    shownAt = SDL_GetTicks();
}

void clearHint() {
    if (!shown) return;
    shown = false;
    table.draw();
}

void forgetHint() { shown = false; }

bool hintShown() { return shown; }

int hintMillisLeft() {
    if (!shown) return 0;
    // Unsigned subtraction survives the tick counter's wrap: shown at 0xFFFFFFF0 and read at 0x10
    // gives 32.
    const Uint32 age = SDL_GetTicks() - shownAt;
    return age >= static_cast<Uint32>(HintMillis) ? 0 : HintMillis - static_cast<int>(age);
}
