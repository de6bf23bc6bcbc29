/*
 * Detects when no card is hidden or undealt, and picks the closing moves one at a time;
 * nextFinishingMove tests no faces itself.
 */
#include "Finish.h"

#include "KlondikePiles.h"

bool gameDecided(const CardTable& table) {
    if (!table.piles[StockPile].empty() || !table.piles[WastePile].empty()) return false;
    for (const Pile& p : table.piles)
        for (int i = 0; i < p.size(); ++i)
            if (!p.isCardFaceUp(i)) return false;
    return true;
}

std::optional<Move> nextFinishingMove(CardTable& table) {
    std::optional<Move> next;
    // One above a king, so that a king can still be chosen.
    int lowest = CardsPerSuit + 1;
    for (int column = FirstColumnPile; column < FirstColumnPile + ColumnCount; ++column) {
        Pile* p = table.pile(column);
        if (p->empty()) continue;
        const Card top = p->copyCard(p->size() - 1);
        if (top.rank() >= lowest) continue;
        Pile* home = table.findAcceptingPile(Foundation, top);
        if (!home) continue;
        // Lowered only once a home is found: with tops 5, 3 and 4, where the 3 has no home, the 4
        // is chosen.
        lowest = top.rank();
        next = sendHomeMove(column, table.indexOf(home));
    }
    return next;
}
