/*
 * Answers, one yes-or-no question at a time, whether a run of cards may land on a pile. Each check
 * reads bits from a rule or flag mask, and those tied to an optional rule let the move pass while
 * their bit is clear, so a caller can combine them by refusing at the first false.
 */
#include "PlacementRules.h"

#include "Pile.h"

namespace placement {
namespace {

bool has(unsigned rules, unsigned bit) { return (rules & bit) != 0; }

// Paired rules cancel each other: each applies only while its partner is clear.
bool onlyFirst(unsigned rules, unsigned bit, unsigned partner) {
    return has(rules, bit) && !has(rules, partner);
}

} // namespace

bool emptyPileTakesAnything(unsigned rules) {
    return has(rules, DropKingOnEmpty) || has(rules, DropAceOnEmpty);
}

bool kingOnEmptyAllows(unsigned rules, const Card& bottom) {
    return !has(rules, DropKingOnEmpty) || bottom.rank() == 13;
}

bool aceOnEmptyAllows(unsigned rules, const Card& bottom) {
    return !has(rules, DropAceOnEmpty) || bottom.rank() == 1;
}

bool topCardAllows(const Card& top) { return top.isFaceUp(); }

bool dropTargetAllows(unsigned flags) { return has(flags, PileDropTarget); }

bool anyAcceptsAtOnce(unsigned rules) { return has(rules, DropAny); }

bool singleCardAllows(unsigned rules, int stackSize) {
    return !has(rules, DropSingleCard) || stackSize <= 1;
}

bool alternateColourAllows(unsigned rules, const Card& bottom, const Card& top) {
    return !has(rules, DropAlternateColour) || bottom.hasEvenSuit() != top.hasEvenSuit();
}

bool suitParityAllows(unsigned rules, const Card& bottom) {
    // With both parity bits set, onlyFirst is false in both tests and no suit is refused.
    if (onlyFirst(rules, DropOddSuitOnly, DropEvenSuitOnly) && bottom.hasEvenSuit()) return false;
    if (onlyFirst(rules, DropEvenSuitOnly, DropOddSuitOnly) && bottom.hasOddSuit()) return false;
    return true;
}

unsigned withImpliedOrEqual(unsigned rules) {
    if (has(rules, DropHigher) || has(rules, DropLower)) return rules;
    return rules | DropOrEqual;
}

bool rankOrderAllows(unsigned rules, const Card& bottom, const Card& top) {
    const int b = bottom.rank();
    const int t = top.rank();
    const bool orEqual = has(rules, DropOrEqual);
    const bool higher = has(rules, DropHigher);
    const bool lower = has(rules, DropLower);
    // Both directions together accept equal ranks too, even without DropOrEqual.
    if (higher && lower) return true;
    if (higher) return orEqual ? b >= t : b > t;
    if (lower) return orEqual ? b <= t : b < t;
    return b == t;
}

bool rankDistanceAllows(unsigned rules, const Card& bottom, const Card& top) {
    // Positive when the run's card outranks the pile's: a 10 on an 8 gives 2, which
    // DropAtMostOneUp alone refuses. A 3 on an 8 gives -5 and passes that limit, because each bit
    // caps one side and the direction is left to rankOrderAllows.
    const int step = bottom.rank() - top.rank();
    if (onlyFirst(rules, DropAtMostOneUp, DropAtMostOneDown) && step > 1) return false;
    if (onlyFirst(rules, DropAtMostOneDown, DropAtMostOneUp) && step < -1) return false;
    return true;
}

bool sameSuitAllows(unsigned rules, const Card& bottom, const Card& top) {
    return !has(rules, DropSameSuit) || bottom.suit() == top.suit();
}

} // namespace placement
