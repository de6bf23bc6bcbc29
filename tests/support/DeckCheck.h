#pragma once

#include <map>
#include <string>

#include "graphics/Table.h"

// Empty when the table's piles and lifted cards together hold each of the 52
// cards exactly once; otherwise what is wrong.
inline std::string deckProblem(const Table& checked) {
    std::map<int, int> seen;
    int total = checked.dragCards.size();
    for (int i = 0; i < checked.dragCards.size(); ++i)
        ++seen[checked.dragCards[i].id];
    for (const Pile& p : checked.piles) {
        total += p.size();
        for (int i = 0; i < p.size(); ++i)
            ++seen[p.cards()[i].id];
    }
    if (total != 52) return std::to_string(total) + " cards on the table";
    for (int id = 0; id < 52; ++id)
        if (seen[id] != 1)
            return "id " + std::to_string(id) + " appears " + std::to_string(seen[id]) + " times";
    return "";
}
