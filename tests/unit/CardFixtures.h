#pragma once

#include <initializer_list>
#include <vector>

#include "CardQueries.h"
#include "model/CardStack.h"
#include "model/KlondikePiles.h"
#include "model/Pile.h"

// A stack holding the given ids, bottom first, every card face up.
inline CardStack stackOf(std::initializer_list<int> ids) {
    CardStack stack;
    for (int id : ids)
        stack.push(Card(id));
    return stack;
}

// The nine values a pile was made with, read back through its fields and
// operations.
inline PileSetting settingsOf(const Pile& p) {
    return {p.kind, p.flags(), p.dropRules, p.grabMode(), p.emptyStyle, p.x, p.y, p.dx(), p.dy()};
}

inline bool operator==(const PileSetting& a, const PileSetting& b) {
    return a.kind == b.kind && a.flags == b.flags && a.dropRules == b.dropRules &&
           a.grabMode == b.grabMode && a.emptyStyle == b.emptyStyle && a.x == b.x && a.y == b.y &&
           a.dx == b.dx && a.dy == b.dy;
}

// Nine values that all differ, so that two swapped in passing show.
constexpr PileSetting DistinctSetting = {Foundation, 0x1D, 0xCA2, GrabFaceUpRest, 2, 359, 10, 7, 9};
