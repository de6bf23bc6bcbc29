#include <SDL.h>

#include "Game.h"
#include "PlayedMoves.h"
#include "input/EventQueue.h"
#include "model/Finish.h"
#include "model/KlondikePiles.h"

namespace {

bool allFoundationsFull() {
    for (int i = 0; i < FoundationCount; ++i)
        if (table.pile(FirstFoundationPile + i)->size() != CardsPerSuit) return false;
    return true;
}

// Only what ends the program or the deal stops the finish; any other input
// waits in the queue until the game is won and dealt again.
bool finishInterrupted() {
    SDL_PumpEvents();
    return eventQueued(SDL_QUITMASK) || keyQueued(SDLK_ESCAPE) || keyQueued(SDLK_n);
}

} // namespace

void finishIfDecided() {
    if (dragging || !gameDecided(table)) return;
    while (!finishInterrupted()) {
        const std::optional<Move> next = nextFinishingMove(table);
        if (!next) return;
        playMove(*next);
    }
}

void celebrateIfWon() {
    if (!allFoundationsFull()) return;
    playVictoryCascade();
    // The program ends at that request; a deal would only delay it.
    if (eventQueued(SDL_QUITMASK)) return;
    dealNewGame();
    table.draw();
}
