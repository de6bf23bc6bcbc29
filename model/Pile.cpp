#include "Pile.h"

#include "PlacementRules.h"

Pile::Pile(PileKind pileKind, unsigned flags, unsigned rules, int grabMode, int slotStyle, int left,
           int top, int dx, int dy)
    : kind(pileKind), x(left), y(top), emptyStyle(slotStyle), dropRules(rules), dx_(dx), dy_(dy),
      grabMode_(grabMode), flags_(flags) {}

void layOutCards(CardStack& cards, unsigned flags, int x, int y, int dx, int dy) {
    if ((flags & PileSquared) != 0) {
        // The first shift comes after card 0, so the groups sharing a place are
        // 1-4, 5-8, ...: card 0 alone marks the pile's corner.
        int step = 0;
        for (int c = 0; c < cards.size(); ++c) {
            cards[c].setPosition(x + SquaredShiftX * step, y + SquaredShiftY * step);
            if (c % SquaredGroup == 0) ++step;
        }
        return;
    }
    for (int i = 0; i < cards.size(); ++i)
        cards[i].setPosition(x + i * dx, y + i * dy);
}

int runWidth(const CardStack& cards) {
    if (cards.empty()) return CardWidth;
    return cards[cards.size() - 1].x - cards[0].x + CardWidth;
}

int runHeight(const CardStack& cards) {
    if (cards.empty()) return CardHeight;
    return cards[cards.size() - 1].y - cards[0].y + CardHeight;
}

void Pile::layout() { layOutCards(cards_, flags_, x, y, dx_, dy_); }

int Pile::width() const { return runWidth(cards_); }

int Pile::height() const { return runHeight(cards_); }

// A squared pile answers only for its top card, so a press on the shifted edge
// of a lower card misses it.
bool Pile::contains(int px, int py) const {
    if ((flags_ & PileVisible) == 0) return false;
    if ((flags_ & PileSquared) != 0 && !empty()) return topCardContains(px, py);
    return x <= px && px <= x + width() && y <= py && py <= y + height();
}

bool Pile::topCardContains(int px, int py) const {
    return !empty() && cards_[size() - 1].contains(px, py);
}

// Only the bottom card of the run is compared with the pile; whether the run
// itself is in order was settled by the grab mode that lifted it.
bool Pile::accepts(const CardStack& stack) {
    using namespace placement;
    // Nothing to put down; callers never offer this, but it must not read a card.
    if (stack.empty()) return false;
    const Card& bottom = stack[0];

    if (empty()) {
        return emptyPileTakesAnything(dropRules) && kingOnEmptyAllows(dropRules, bottom) &&
               aceOnEmptyAllows(dropRules, bottom);
    }
    const Card& top = cards_[size() - 1];
    if (!topCardAllows(top)) return false;
    if (!dropTargetAllows(flags_)) return false;
    if (anyAcceptsAtOnce(dropRules)) return true;
    if (!singleCardAllows(dropRules, stack.size())) return false;
    if (!alternateColourAllows(dropRules, bottom, top)) return false;
    if (!suitParityAllows(dropRules, bottom)) return false;
    // The added DropOrEqual stays with the pile: later tests see it as a rule.
    dropRules = withImpliedOrEqual(dropRules);
    if (!rankOrderAllows(dropRules, bottom, top)) return false;
    if (!rankDistanceAllows(dropRules, bottom, top)) return false;
    return sameSuitAllows(dropRules, bottom, top);
}

// The first corner of the rectangle that lies on the pile decides which edges
// bound the overlap; a rectangle with no corner on the pile counts as no
// overlap even when it covers the pile.
int Pile::overlapArea(int rx, int ry, int rw, int rh) const {
    if ((flags_ & PileDropTarget) == 0) return 0;
    const int right = x + width();
    const int bottom = y + height();
    const int fromLeft = right > rx + rw ? rw : right - rx;
    const int fromRight = rx + rw - x;
    const int fromTop = bottom > ry + rh ? rh : bottom - ry;
    const int fromBottom = ry + rh - y;

    if (contains(rx, ry)) return fromLeft * fromTop;
    if (contains(rx + rw, ry)) return fromRight * fromTop;
    if (contains(rx, ry + rh)) return fromLeft * fromBottom;
    if (contains(rx + rw, ry + rh)) return fromRight * fromBottom;
    return 0;
}
