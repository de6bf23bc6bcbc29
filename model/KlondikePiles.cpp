/*
 * Builds the Klondike table from one row of settings per pile and deals a new game onto it.
 * addKlondikePiles must run first, since dealKlondike finds the stock and the columns by pile
 * number. Dealing gathers everything in the stock, takes the columns off its top, lays the table
 * out and only then turns cards up.
 */
#include "KlondikePiles.h"

// A row's position is its pile number, so the order must agree with StockPile, FirstColumnPile,
// WastePile and FirstFoundationPile.
const PileSetting KlondikePiles[13] = {
    {Stock, StockFlags, 0, GrabRest, EmptyStyleRecycle, columnX(1), TopRowY, StockFanStep,
     StockFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, columnX(1), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, columnX(2), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, columnX(3), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, columnX(4), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, columnX(5), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, columnX(6), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, columnX(7), ColumnRowY, 0,
     ColumnFanStep},
    {Waste, WasteFlags, WasteRules, GrabTop, EmptyStyleNone, WasteX, TopRowY, 0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, EmptyStyleSlot, columnX(4), TopRowY, 0,
     0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, EmptyStyleSlot, columnX(5), TopRowY, 0,
     0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, EmptyStyleSlot, columnX(6), TopRowY, 0,
     0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, EmptyStyleSlot, columnX(7), TopRowY, 0,
     0},
};

// The table must hold no piles yet, or the numbers would be shifted.
void addKlondikePiles(CardTable& table) {
    for (const PileSetting& s : KlondikePiles)
        table.addPile(s.kind, s.flags, s.dropRules, s.grabMode, s.emptyStyle, s.x, s.y, s.dx, s.dy);
}

void dealKlondike(CardTable& table) {
    Pile* stock = table.pile(StockPile);
    stock->setEmptyStyle(EmptyStyleRecycle);
    // Empties the piles but has to keep them in place, as `stock` is still used below.
    table.clearPiles();
    stock->fillNewDeck();
    stock->shuffle();
    // Each column gets its cards as one block off the stock, 1 + 2 + ... + 7 = 28 in all, which
    // leaves 24 of a 52-card deck.
    for (int n = 1; n <= ColumnCount; ++n) {
        CardStack dealt = stock->takeTop(n);
        table.pile(FirstColumnPile + n - 1)->append(dealt);
    }
    // Lays every card out and turns them all face down (none of these piles is a
    // face-up pile), so the column tops are turned up afterwards.
    table.layoutAll();
    // Column 3 holds three cards, so index 2 is turned up and 0 and 1 stay face down.
    for (int n = 1; n <= ColumnCount; ++n) {
        Pile* column = table.pile(FirstColumnPile + n - 1);
        column->setCardFaceUp(true, column->size() - 1);
    }
}
