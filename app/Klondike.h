#pragma once

#include "graphics/Table.h"

// Pile numbers of the Klondike table.
constexpr int StockPile = 0;
constexpr int FirstColumnPile = 1;
constexpr int ColumnCount = 7;
constexpr int WastePile = 8;
constexpr int FirstFoundationPile = 9;
constexpr int FoundationCount = 4;
constexpr int CardsPerSuit = 13;

// The stock's slot picture: "turn the waste over" while there is something to
// turn, "nothing left" once stock and waste are both empty.
constexpr EmptyStyle StockStyleRecycle = EmptyStyleRecycle;
constexpr EmptyStyle StockStyleExhausted = EmptyStyleExhausted;

// Creates the thirteen piles, in pile-number order.
void addKlondikePiles(Table& table);
