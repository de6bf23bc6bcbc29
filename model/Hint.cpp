/*
 * Ranks what legalMoves lists and returns the move with the lowest preference number, leaving out
 * useless moves and the reverse of the last one.
 */
#include "Hint.h"

#include "KlondikePiles.h"
#include "LegalMoves.h"

namespace {

// The kinds are not compared, so carrying a card back off a foundation counts as undoing the
// SendHome that put it there.
bool undoes(const Move& move, const Move* last) {
    return last && movesCards(move) && movesCards(*last) && move.from == last->to &&
           move.to == last->from && move.count == last->count;
}

// 0 is the best; -1 never helps.
int preference(const CardTable& table, const Move& move) {
    switch (move.kind) {
    case MoveKind::SendHome:
        return 0;
    case MoveKind::TurnUp:
        return 1;
    case MoveKind::Deal:
    case MoveKind::Recycle:
        return 3;
    case MoveKind::Transfer:
        break;
    }
    if (move.from == WastePile) return 2;
    const Pile& source = table.piles[static_cast<size_t>(move.from)];
    if (source.kind != Tableau) return -1;
    // The number of cards left behind: a run of 4 from a column of 6 leaves 2, and card 1 decides
    // whether the move uncovers a face-down card.
    const int base = source.size() - move.count;
    if (base > 0) return source.isCardFaceUp(base - 1) ? -1 : 1;
    return source.cards()[0].rank() == CardsPerSuit ? -1 : 1;
}

} // namespace

std::optional<Move> findHint(CardTable& table, const Move* last) {
    std::optional<Move> best;
    int bestPreference = -1;
    for (const Move& move : legalMoves(table)) {
        if (undoes(move, last)) continue;
        const int p = preference(table, move);
        if (p < 0) continue;
        // On a tie the earlier move in the list stays.
        if (!best || p < bestPreference) {
            best = move;
            bestPreference = p;
        }
    }
    return best;
}
