#pragma once

#include <vector>

#include "CardStack.h"
#include "CardTable.h"
#include "Pile.h"

// The rules of a drag, apart from any picture of it: what a press lifts and
// where a drop lands.

// The cards a press lifts: `count` cards from index `index` up; a count of 0
// lifts nothing.
struct Lift {
    int index = -1;
    int count = 0;
};

// What a press at (x, y) lifts from `source` by its grab mode. The pressed
// card is the topmost card under the point.
Lift liftedByPress(const Pile& source, int x, int y);

// Takes the cards `lift` names off `source`, bottom first; the cards above
// them close up.
CardStack takeLifted(Pile& source, Lift lift);

// What a pick-up lifted, as the picture of the drag needs it.
struct LiftedRun {
    // 0 when nothing was lifted.
    int count = 0;
    // Where the run lay on the table: its bottom card's corner, and its extent
    // measured from the cards' places there.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // The lifted cards as the drag's picture shows them: placed from (0, 0) as
    // the pile they came from places its cards (fanned by its offsets, or
    // squared).
    CardStack picture;
};

// Lifts cards into the table's lifted cards: the cards of `hand`, which the
// caller has taken off their pile already (the game's own moves), or, with no
// hand, what a press at (x, y) lifts from the selected pile by its grab mode.
// The pile they came from is laid out again without them; the lifted cards
// keep the places they had on it. The mirror of landLiftedCards.
LiftedRun liftCards(CardTable& table, const CardStack* hand, int x, int y);

// The pile that cards land on when the bottom card's rectangle is dropped at
// (x, y, w, h): of the piles that accept `stack`, the one that rectangle
// overlaps most. Ties go to the lower index and an overlap of 0 never wins,
// so null means no taker. `beforeEachPile`, when given, runs before each pile
// is looked at.
Pile* dropTarget(std::vector<Pile>& piles, int x, int y, int w, int h, const CardStack& stack,
                 void (*beforeEachPile)() = nullptr);

// Where a drop put the lifted cards, and the corner of the card their picture
// glides to.
struct Landing {
    Pile* pile = nullptr;
    int anchorX = 0;
    int anchorY = 0;
};

// Puts the table's lifted cards down: on `target` when one is given (the
// game's own moves name their pile), else on the pile that takes them where
// the bottom card's rectangle (x, y, w, h) was dropped, else back on the pile
// they came from, the selected one. That pile is laid out and nothing is
// lifted any more. The picture glides to the pile's top card when the cards
// came from a GrabOne or GrabTop pile (a single card, perhaps taken from under
// others, lands on top), and otherwise to the first card put down.
// `beforeEachPile` is as for dropTarget. There must be a pile to land on.
Landing landLiftedCards(CardTable& table, Pile* target, int x, int y, int w, int h,
                        void (*beforeEachPile)() = nullptr);
