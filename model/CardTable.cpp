/*
 * Runs operations over the table's piles in the order they were added. That order decides the
 * searches: the first pile that contains the point or accepts the cards wins.
 */
#include "CardTable.h"

void CardTable::addPile(PileKind kind, unsigned flags, unsigned dropRules, int grabMode,
                        int emptyStyle, int x, int y, int dx, int dy) {
    piles.emplace_back(kind, flags, dropRules, grabMode, emptyStyle, x, y, dx, dy);
}

void CardTable::clearPiles() {
    for (Pile& p : piles)
        p.clear();
}

void CardTable::layoutAll() {
    for (Pile& p : piles) {
        p.layout();
        p.resetFaces();
    }
}

Pile* CardTable::pileAt(int x, int y) {
    for (Pile& p : piles) {
        if (p.contains(x, y)) {
            selected = &p;
            return selected;
        }
    }
    // A miss leaves selected unchanged, so only the return value tells whether a pile was hit.
    return nullptr;
}

Pile* CardTable::findAcceptingPile(PileKind kind, const CardStack& stack) {
    for (Pile& p : piles) {
        if (p.kind == kind && p.accepts(stack)) return &p;
    }
    return nullptr;
}

Pile* CardTable::findAcceptingPile(PileKind kind, Card card) {
    CardStack single;
    single.push(card);
    return findAcceptingPile(kind, single);
}
