#include "PlayedMoves.h"

#include "Game.h"
#include "model/KlondikePiles.h"
#include "model/MoveHistory.h"

namespace {

MoveHistory history;
bool movedSinceLastAsked = false;

// Shows a move made or taken back. Cards that change piles glide as the
// game's own moves do, as a hand taken off the pile they leave; a deal, the
// waste turned back and a card turned over change where they stand.
void show(const Move& move, bool forward) {
    if (movesCards(move)) {
        // The pile the cards leave is the one the pick-up lays out again, and
        // its grab mode says which card the glide ends on.
        table.selected = table.pile(forward ? move.from : move.to);
        CardStack hand = takeMovedCards(table, move, forward);
        table.pickUp(&hand, -1, -1);
        table.dropOn(movedCardsTarget(table, move, forward));
        if (markStock()) table.draw();
        return;
    }
    if (forward)
        applyMove(table, move);
    else
        revertMove(table, move);
    markStock();
    table.draw();
}

} // namespace

void recordMove(const Move& move) {
    history.record(move);
    movedSinceLastAsked = true;
}

void playMove(const Move& move) {
    show(move, true);
    recordMove(move);
}

void forgetMoves() {
    history.clear();
    movedSinceLastAsked = false;
}

const Move* lastMove() { return history.last(); }

bool movedSinceAsked() {
    const bool moved = movedSinceLastAsked;
    movedSinceLastAsked = false;
    return moved;
}

bool markStock() {
    Pile* stock = table.pile(StockPile);
    const bool spent = stock->empty() && table.pile(WastePile)->empty();
    const int style = spent ? EmptyStyleExhausted : EmptyStyleRecycle;
    if (stock->emptyStyle == style) return false;
    stock->setEmptyStyle(style);
    return true;
}

// Lifted cards are the player's until the drop; the glide and the cascade
// take no input until they end.
void undoMove() {
    if (dragging) return;
    const Move* move = history.undo();
    if (move) show(*move, false);
}

void redoMove() {
    if (dragging) return;
    const Move* move = history.redo();
    if (!move) return;
    show(*move, true);
    finishIfDecided();
    celebrateIfWon();
}
