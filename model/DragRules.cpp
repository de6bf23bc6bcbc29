/*
 * Turns a press into lifted cards and a drop into a landing, with `dragCards` holding the cards in
 * between and `selected` naming the pile they came from. liftCards fills `dragCards` from a ready
 * hand, or through liftedByPress and takeLifted. landLiftedCards ends the drag: it uses the given
 * pile, else asks dropTarget, else falls back on `selected`, so changing `selected` in mid-drag
 * would send refused cards to another pile.
 */
#include "DragRules.h"

Lift liftedByPress(const Pile& source, int x, int y) {
    if (source.empty()) return {};
    const int index = source.cardIndexAt(x, y);
    if (index == -1) return {};
    const int top = source.size() - 1;
    const Lift one = {index, 1};
    // Pressing index 3 of a 6-card pile gives {3, 3} here and {3, 1} for `one`.
    const Lift rest = {index, source.size() - index};
    switch (source.grabMode()) {
    case GrabTop:
        return index == top ? one : Lift{};
    case GrabOne:
        return one;
    case GrabFaceUpRest:
        // Only the pressed card's face counts; the run above it is not examined.
        return source.isCardFaceUp(index) ? rest : Lift{};
    default:
        return rest;
    }
}

CardStack takeLifted(Pile& source, Lift lift) {
    // An empty lift must be stopped before this call, as liftCards does; its index of -1 would
    // otherwise reach removeCardAt.
    if (lift.index + lift.count == source.size()) return source.takeTop(lift.count);
    // Only a single card is ever lifted from under others.
    CardStack one;
    one.push(source.removeCardAt(lift.index));
    return one;
}

LiftedRun liftCards(CardTable& table, const CardStack* hand, int x, int y) {
    Pile* source = table.selected;
    if (hand) {
        table.dragCards.appendAll(*hand);
    } else {
        if (!source) return {};
        const Lift lift = liftedByPress(*source, x, y);
        if (lift.count == 0) return {};
        table.dragCards.appendAll(takeLifted(*source, lift));
    }
    if (source) source->layout();

    const CardStack& lifted = table.dragCards;
    if (lifted.empty()) return {};
    LiftedRun run;
    run.count = lifted.size();
    run.x = lifted[0].x;
    run.y = lifted[0].y;
    run.w = runWidth(lifted);
    run.h = runHeight(lifted);
    // Only this copy is moved to (0, 0); the cards in `dragCards` keep their places on the table.
    run.picture = lifted;
    if (source)
        layOutCards(run.picture, source->flags(), 0, 0, source->dx(), source->dy());
    else
        layOutCards(run.picture, PileVisible, 0, 0, 0, 0);
    return run;
}

Pile* dropTarget(std::vector<Pile>& piles, int x, int y, int w, int h, const CardStack& stack,
                 void (*beforeEachPile)()) {
    int bestArea = 0;
    Pile* best = nullptr;
    for (Pile& p : piles) {
        if (beforeEachPile) beforeEachPile();
        if (!p.accepts(stack)) continue;
        const int area = p.overlapArea(x, y, w, h);
        // Strictly greater, so with areas 0, 1200 and 1200 the second pile wins and the third
        // cannot displace it.
        if (area > bestArea) {
            bestArea = area;
            best = &p;
        }
    }
    return best;
}

Landing landLiftedCards(CardTable& table, Pile* target, int x, int y, int w, int h,
                        void (*beforeEachPile)()) {
    Pile* destination = target;
    if (!destination)
        destination = dropTarget(table.piles, x, y, w, h, table.dragCards, beforeEachPile);
    if (!destination) destination = table.selected;

    // Counted before the clear because the anchor needs it: 3 cards landing on 5 make 8, and index
    // 8 - 3 = 5 is the first one put down.
    const int landed = table.dragCards.size();
    destination->append(table.dragCards);
    destination->layout();
    table.dragCards.clear();

    const int sourceGrab = table.selected ? table.selected->grabMode() : GrabRest;
    const bool toTop = sourceGrab == GrabOne || sourceGrab == GrabTop;
    const Card& anchor =
        destination->cards()[toTop ? destination->size() - 1 : destination->size() - landed];
    return {destination, anchor.x, anchor.y};
}
