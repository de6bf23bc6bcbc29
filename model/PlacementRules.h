#pragma once

#include "Card.h"

// The placement rules, one check each. `bottom` is the lowest card of the run
// offered to a pile, `top` the pile's top card, `rules` the pile's dropRules.
// Every check is pure: Pile::accepts decides the order they are asked in and
// is the only place that may change a pile's rules.
namespace placement {

// Empty piles: taking anything at all needs one of the two empty-pile rules.
bool emptyPileTakesAnything(unsigned rules);
bool kingOnEmptyAllows(unsigned rules, const Card& bottom);
bool aceOnEmptyAllows(unsigned rules, const Card& bottom);

bool topCardAllows(const Card& top);
bool dropTargetAllows(unsigned flags);
bool anyAcceptsAtOnce(unsigned rules);
bool singleCardAllows(unsigned rules, int stackSize);
bool alternateColourAllows(unsigned rules, const Card& bottom, const Card& top);
bool suitParityAllows(unsigned rules, const Card& bottom);
// The rules a pile ends up with: without a rank direction, equal ranks are
// demanded, which is expressed by adding DropOrEqual.
unsigned withImpliedOrEqual(unsigned rules);
bool rankOrderAllows(unsigned rules, const Card& bottom, const Card& top);
bool rankDistanceAllows(unsigned rules, const Card& bottom, const Card& top);
bool sameSuitAllows(unsigned rules, const Card& bottom, const Card& top);

} // namespace placement
