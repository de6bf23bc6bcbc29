/*
 * Builds moves as small values and plays them on the table in either direction. applyMove and
 * revertMove share carry, which takes the cards off one pile with takeMovedCards, appends them to
 * the pile named by movedCardsTarget and lays out both. Cards are found purely by their place on
 * top of a pile, so moves must be taken back in the reverse of the order they were made.
 */
#include "Move.h"

#include "KlondikePiles.h"

bool operator==(const Move& a, const Move& b) {
    return a.kind == b.kind && a.from == b.from && a.to == b.to && a.count == b.count;
}

namespace {

// The casts narrow without a check: pile numbers must stay within 127 and the count within 255.
Move makeMove(MoveKind kind, int from, int to, int count) {
    return {kind, static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
            static_cast<std::uint8_t>(count)};
}

} // namespace

Move transferMove(int from, int to, int count) {
    return makeMove(MoveKind::Transfer, from, to, count);
}

Move sendHomeMove(int from, int to) { return makeMove(MoveKind::SendHome, from, to, 1); }

Move dealMove() { return makeMove(MoveKind::Deal, StockPile, WastePile, 1); }

Move recycleMove(int count) { return makeMove(MoveKind::Recycle, WastePile, StockPile, count); }

Move turnUpMove(int column) { return makeMove(MoveKind::TurnUp, column, column, 1); }

bool movesCards(const Move& move) {
    return move.kind == MoveKind::Transfer || move.kind == MoveKind::SendHome;
}

Pile* movedCardsTarget(CardTable& table, const Move& move, bool forward) {
    return table.pile(forward ? move.to : move.from);
}

CardStack takeMovedCards(CardTable& table, const Move& move, bool forward) {
    if (move.kind == MoveKind::TurnUp) return {};
    // Going back, the cards are taken from `to`, where the move left them.
    Pile* source = table.pile(forward ? move.from : move.to);
    CardStack hand = source->takeTop(move.count);
    // A dealt card lies face up on the waste; the recycled waste lies face
    // down in the stock, in the reverse order, and both ways undo each other.
    if (move.kind == MoveKind::Deal) hand.setAllFaceUp(forward);
    // A waste of A, B, C with C on top becomes C, B, A, so A is dealt first again; reversing once
    // more on the way back restores A, B, C.
    if (move.kind == MoveKind::Recycle) {
        hand.setAllFaceUp(!forward);
        hand.reverse();
    }
    return hand;
}

namespace {

void carry(CardTable& table, const Move& move, bool forward) {
    // No card changes piles here, so the face of the top card is set to `forward`: up for the
    // move, down for taking it back.
    if (move.kind == MoveKind::TurnUp) {
        Pile* column = table.pile(move.from);
        column->setCardFaceUp(forward, column->size() - 1);
        return;
    }
    CardStack hand = takeMovedCards(table, move, forward);
    Pile* target = movedCardsTarget(table, move, forward);
    target->append(hand);
    target->layout();
    table.pile(forward ? move.from : move.to)->layout();
}

} // namespace

void applyMove(CardTable& table, const Move& move) { carry(table, move, true); }

void revertMove(CardTable& table, const Move& move) { carry(table, move, false); }
