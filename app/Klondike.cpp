#include "Game.h"
#include "PlayedMoves.h"
#include "model/KlondikePiles.h"

// The history and any hint belong to the deal they were made on.
void dealNewGame() {
    dealKlondike(table);
    forgetMoves();
    forgetHint();
}
