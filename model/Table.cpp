#include "Table.h"

Table::Table() = default;

void Table::addPile(PileKind kind, int flags, int dropRules, int grabMode, int emptyStyle, int x,
                    int y, int dx, int dy) {
    piles.emplace_back(kind, static_cast<unsigned>(flags), static_cast<unsigned>(dropRules),
                       grabMode, emptyStyle, x, y, dx, dy);
}

void Table::clearPiles() {
    for (Pile& p : piles)
        p.clear();
}

void Table::layoutAll() {
    for (Pile& p : piles) {
        p.layout();
        p.resetFaces();
    }
}

// Index order decides between overlapping piles. A miss keeps the previous
// selection, which a drop that finds no taker still needs.
Pile* Table::pileAt(int x, int y) {
    for (Pile& p : piles) {
        if (p.contains(x, y)) {
            selected = &p;
            return selected;
        }
    }
    return nullptr;
}

Pile* Table::findAcceptingPile(PileKind kind, const CardStack& stack) {
    for (Pile& p : piles) {
        if (p.kind == kind && p.accepts(stack)) return &p;
    }
    return nullptr;
}

Pile* Table::findAcceptingPile(PileKind kind, Card card) {
    CardStack single;
    single.push(card);
    return findAcceptingPile(kind, single);
}
