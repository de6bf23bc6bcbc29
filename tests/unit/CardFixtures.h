#pragma once

#include <initializer_list>
#include <vector>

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

inline std::vector<int> idsOf(const CardStack& stack) {
    std::vector<int> ids;
    for (int i = 0; i < stack.size(); ++i)
        ids.push_back(stack[i].id);
    return ids;
}
