#include "Game.h"
#include "model/KlondikePiles.h"

void dealNewGame() {
    Pile* stock = table.pile(StockPile);
    stock->setEmptyStyle(EmptyStyleRecycle);
    table.clearPiles();
    stock->fillNewDeck();
    stock->shuffle();
    for (int n = 1; n <= ColumnCount; ++n) {
        CardStack dealt = stock->takeTop(n);
        table.pile(FirstColumnPile + n - 1)->append(dealt);
    }
    // Lays every card out and turns them all face down (none of these piles is a
    // face-up pile), so the column tops are turned up afterwards.
    table.layoutAll();
    for (int n = 1; n <= ColumnCount; ++n) {
        Pile* column = table.pile(FirstColumnPile + n - 1);
        column->setCardFaceUp(true, column->size() - 1);
    }
}
