#pragma once

#include <vector>

#include "model/CardStack.h"
#include "model/Pile.h"

// Questions the tests of every folder ask of cards and piles; nothing of SDL.

inline std::vector<int> idsOf(const CardStack& stack) {
    std::vector<int> ids;
    for (int i = 0; i < stack.size(); ++i)
        ids.push_back(stack[i].id);
    return ids;
}

inline std::vector<int> idsOf(const Pile* p) { return idsOf(p->cards()); }

struct CardPoint {
    int x, y;
};

// The centre of a pile's top card, or of its empty slot: where a click on the
// pile lands.
inline CardPoint topCardCentre(const Pile& p) {
    if (p.empty()) return {p.x + CardWidth / 2, p.y + CardHeight / 2};
    const Card& top = p.cards()[p.size() - 1];
    return {top.x + CardWidth / 2, top.y + CardHeight / 2};
}
