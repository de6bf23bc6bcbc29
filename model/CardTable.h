#pragma once

#include <cstddef>
#include <vector>

#include "CardStack.h"
#include "Pile.h"

// The table's own coordinates: every pile, hit test, overlap and path of an
// animation is measured in them, whatever the screen shows them on.
constexpr int TableWidth = 800;
constexpr int TableHeight = 600;

// The table as the game's rules see it: every pile by value, in creation order
// (the order is the pile number), the cards a pick-up has lifted and the pile
// they came from. Nothing here knows the screen; the graphics `Table` builds
// the pictures of a drag on top of it.
class CardTable {
  public:
    std::vector<Pile> piles;
    CardStack dragCards;
    // The source of the next pick-up, and where lifted cards go back to when
    // a drop finds no taker. `pileAt` sets it, and so does a move the game
    // replays (an undo, a redo, the finish), naming the pile it takes from.
    Pile* selected = nullptr;

    // Registry and queries.
    void addPile(PileKind kind, unsigned flags, unsigned dropRules, int grabMode, int emptyStyle,
                 int x, int y, int dx, int dy);
    Pile* pile(int index) { return &piles[static_cast<size_t>(index)]; }
    int pileCount() const { return static_cast<int>(piles.size()); }
    int indexOf(const Pile* p) const { return p ? static_cast<int>(p - piles.data()) : -1; }
    void clearPiles();
    void layoutAll();
    // The first pile, in index order, that the point hits. A hit also makes
    // that pile `selected`, which the next pick-up and a refused drop rely
    // on; a miss leaves the selection as it was.
    Pile* pileAt(int x, int y);
    Pile* findAcceptingPile(PileKind kind, const CardStack& stack);
    Pile* findAcceptingPile(PileKind kind, Card card);

    // The one record of a drag in progress: cards stay lifted from a pick-up
    // until the drop (or cancel) that ends it.
    bool cardsLifted() const { return !dragCards.empty(); }
};
