// Prints, as bash assignments, the deal the game makes in a given second, so
// that an end-to-end script can play a real game on a screen whose scaled
// pixels cannot name the cards: with the game's clock fixed to that second
// (tests/e2e/FixedTime.cpp), the script knows every card and which moves the
// rules allow.
//
// Usage: print_deal --find FIRST_SECOND
//   looks from FIRST_SECOND onwards for the first deal in which a column's top
//   card may be dragged onto another column, and in which the stock's first
//   card is an ace (one stock click puts it on the waste, a right click sends
//   it home), and prints that deal.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/Game.h"
#include "model/KlondikePiles.h"
#include "seams/TestSeams.h"

namespace {

struct ColumnMove {
    int from = -1, to = -1;
};

Pile* column(int n) { return table.pile(FirstColumnPile + n - 1); }

int topId(Pile* p) { return p->cards()[p->size() - 1].id; }

ColumnMove columnMove() {
    for (int from = 1; from <= ColumnCount; ++from) {
        CardStack top;
        top.push(column(from)->copyCard(column(from)->size() - 1));
        for (int to = 1; to <= ColumnCount; ++to) {
            // accepts() may note a rule on the pile it asks; a copy keeps the deal clean.
            Pile target = *column(to);
            if (to != from && target.accepts(top)) return {from, to};
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--find") != 0) {
        std::fprintf(stderr, "usage: print_deal --find FIRST_SECOND\n");
        return 2;
    }
    addKlondikePiles(table);
    const long first = std::strtol(argv[2], nullptr, 10);
    for (long second = first; second < first + 100000; ++second) {
        testSeams.fixedTime = static_cast<std::time_t>(second);
        dealNewGame();
        Pile* stock = table.pile(StockPile);
        const ColumnMove move = columnMove();
        if (move.from < 0 || topId(stock) % CardsPerSuit != 0) continue;
        std::printf("DEAL_SECOND=%ld\n", second);
        std::printf("DRAG_FROM=%d DRAG_TO=%d\n", move.from, move.to);
        std::printf("STOCK_FIRST=%d\n", topId(stock));
        std::printf("COLUMN_TOPS=(");
        for (int n = 1; n <= ColumnCount; ++n)
            std::printf("%s%d", n == 1 ? "" : " ", topId(column(n)));
        std::printf(")\n");
        // What the dragged column shows once its top card has gone: the card
        // beneath, still face down, or its empty slot.
        std::printf("UNDER_DRAGGED=%d\n",
                    column(move.from)->size() > 1
                        ? column(move.from)->cards()[column(move.from)->size() - 2].id
                        : -1);
        return 0;
    }
    std::fprintf(stderr, "print_deal: no such deal in 100000 seconds from %ld\n", first);
    return 1;
}
