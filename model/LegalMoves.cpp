/*
 * Lists the moves open to the player by walking the piles and asking possible targets whether they
 * accept the cards. A deal or recycle comes first, then each pile's moves in pile-number order, a
 * send-home before the carries. findHint settles ties by this order, so changing it changes the
 * hints. The table's cards stay where they are: carriedCards copies a run for the acceptance test.
 */
#include "LegalMoves.h"

#include "KlondikePiles.h"

CardStack carriedCards(const CardTable& table, const Move& move) {
    CardStack cards;
    if (!movesCards(move)) return cards;
    const Pile& source = table.piles[static_cast<size_t>(move.from)];
    // A count of 3 on a pile of 7 copies indices 4, 5 and 6, bottom first; the count must not
    // exceed the pile's size.
    for (int i = source.size() - move.count; i < source.size(); ++i)
        cards.push(source.cards()[i]);
    return cards;
}

namespace {

bool isColumn(int pile) { return pile >= FirstColumnPile && pile < FirstColumnPile + ColumnCount; }

bool isFoundation(int pile) {
    return pile >= FirstFoundationPile && pile < FirstFoundationPile + FoundationCount;
}

void addCarries(CardTable& table, int from, int count, std::vector<Move>& moves) {
    // This move is never made; it only tells carriedCards which cards to copy, so its target does
    // not matter.
    const Move probe = transferMove(from, from, count);
    const CardStack cards = carriedCards(table, probe);
    for (int to = FirstColumnPile; to < FirstColumnPile + ColumnCount; ++to)
        if (to != from && table.pile(to)->accepts(cards))
            moves.push_back(transferMove(from, to, count));
}

void addSendHome(CardTable& table, int from, std::vector<Move>& moves) {
    Pile* source = table.pile(from);
    if (source->empty() || !source->isCardFaceUp(source->size() - 1)) return;
    // One pile is returned, so an ace yields a single move even when several foundations are
    // empty.
    Pile* home = table.findAcceptingPile(Foundation, source->copyCard(source->size() - 1));
    if (home) moves.push_back(sendHomeMove(from, table.indexOf(home)));
}

} // namespace

std::vector<Move> legalMoves(CardTable& table) {
    std::vector<Move> moves;
    Pile* stock = table.pile(StockPile);
    Pile* waste = table.pile(WastePile);
    if (!stock->empty())
        moves.push_back(dealMove());
    else if (!waste->empty())
        moves.push_back(recycleMove(waste->size()));

    for (int from = 0; from < table.pileCount(); ++from) {
        Pile* source = table.pile(from);
        if (source->empty()) continue;
        const int top = source->size() - 1;
        if (isColumn(from)) {
            // Nothing can leave a column until its top is turned, so this is its only move.
            if (!source->isCardFaceUp(top)) {
                moves.push_back(turnUpMove(from));
                continue;
            }
            addSendHome(table, from, moves);
            // With 2 cards face down and 3 face up, this offers runs of 1, 2 and 3 cards and stops
            // at the first face-down one.
            for (int index = top; index >= 0 && source->isCardFaceUp(index); --index)
                addCarries(table, from, source->size() - index, moves);
        } else if (from == WastePile) {
            addSendHome(table, from, moves);
            addCarries(table, from, 1, moves);
        } else if (isFoundation(from)) {
            addCarries(table, from, 1, moves);
        }
    }
    return moves;
}
