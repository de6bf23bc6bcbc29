#pragma once

#include "CardTable.h"

// The Klondike table as data: the game builds it from these settings, and the
// tests of the rules and the queries build the same table from them.

// Pile numbers of the Klondike table.
constexpr int StockPile = 0;
constexpr int FirstColumnPile = 1;
constexpr int ColumnCount = 7;
constexpr int WastePile = 8;
constexpr int FirstFoundationPile = 9;
constexpr int FoundationCount = 4;
constexpr int CardsPerSuit = 13;

constexpr unsigned StockFlags = PileVisible | PileSquared;
constexpr unsigned TableauFlags = PileVisible | PileReserved | PileDropTarget;
constexpr unsigned WasteFlags = PileVisible | PileFaceUp | PileSquared | PileReserved;
constexpr unsigned FoundationFlags = PileVisible | PileSquared | PileReserved | PileDropTarget;

constexpr unsigned TableauRules =
    DropAlternateColour | DropLower | DropAtMostOneDown | DropKingOnEmpty;
constexpr unsigned WasteRules = DropAny;
constexpr unsigned FoundationRules =
    DropSingleCard | DropHigher | DropAtMostOneUp | DropSameSuit | DropAceOnEmpty;

// Where the piles stand. Column n (1-7) stands at 108 * n - 73; the stock
// heads the first column, the foundations the last four; the waste sits
// 103 px right of the stock.
constexpr int TopRowY = 10;
constexpr int ColumnRowY = 137;
constexpr int ColumnFanStep = 16;
constexpr int WasteX = 138;
constexpr int StockFanStep = 2;
constexpr int columnX(int n) { return 108 * n - 73; }

struct PileSetting {
    PileKind kind;
    unsigned flags;
    unsigned dropRules;
    int grabMode;
    int emptyStyle;
    int x;
    int y;
    int dx;
    int dy;
};

// In pile-number order.
extern const PileSetting KlondikePiles[13];

// Creates the thirteen piles, in pile-number order.
void addKlondikePiles(CardTable& table);

// Deals a new game on the thirteen piles: the shuffled deck (seeded by the
// game clock), one card to column 1 up to seven to column 7 with only each
// column's top face up, the rest face down in the stock.
void dealKlondike(CardTable& table);
