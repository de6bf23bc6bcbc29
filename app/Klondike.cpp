#include "Klondike.h"

#include "Game.h"

namespace {

struct PileSetting {
    PileKind kind;
    int flags;
    int dropRules;
    int grabMode;
    int emptyStyle;
    int x;
    int y;
    int dx;
    int dy;
};

constexpr int StockFlags = PileVisible | PileSquared;
constexpr int ColumnFlags = PileVisible | PileReserved | PileDropTarget;
constexpr int WasteFlags = PileVisible | PileFaceUp | PileSquared | PileReserved;
constexpr int FoundationFlags = PileVisible | PileSquared | PileReserved | PileDropTarget;

constexpr int ColumnRules = DropAlternateColour | DropLower | DropAtMostOneDown | DropKingOnEmpty;
constexpr int WasteRules = DropAny;
constexpr int FoundationRules =
    DropSingleCard | DropHigher | DropAtMostOneUp | DropSameSuit | DropAceOnEmpty;

constexpr int TopRowY = 10;
constexpr int ColumnRowY = 137;
constexpr int ColumnFanStep = 16;
constexpr EmptyStyle SlotStyle = EmptyStyleSlot;

// Column n (1-7) stands at 108 * n - 73; the waste sits 103 px right of the stock.
constexpr int columnX(int n) { return 108 * n - 73; }

constexpr PileSetting KlondikePiles[] = {
    {Stock, StockFlags, 0, GrabRest, StockStyleRecycle, columnX(1), TopRowY, 2, 2},
    {Tableau, ColumnFlags, ColumnRules, GrabFaceUpRest, SlotStyle, columnX(1), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, ColumnFlags, ColumnRules, GrabFaceUpRest, SlotStyle, columnX(2), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, ColumnFlags, ColumnRules, GrabFaceUpRest, SlotStyle, columnX(3), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, ColumnFlags, ColumnRules, GrabFaceUpRest, SlotStyle, columnX(4), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, ColumnFlags, ColumnRules, GrabFaceUpRest, SlotStyle, columnX(5), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, ColumnFlags, ColumnRules, GrabFaceUpRest, SlotStyle, columnX(6), ColumnRowY, 0,
     ColumnFanStep},
    {Tableau, ColumnFlags, ColumnRules, GrabFaceUpRest, SlotStyle, columnX(7), ColumnRowY, 0,
     ColumnFanStep},
    {Waste, WasteFlags, WasteRules, GrabTop, 0, 138, TopRowY, 0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyle, columnX(4), TopRowY, 0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyle, columnX(5), TopRowY, 0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyle, columnX(6), TopRowY, 0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyle, columnX(7), TopRowY, 0, 0},
};

} // namespace

void addKlondikePiles(Table& t) {
    for (const PileSetting& s : KlondikePiles)
        t.addPile(s.kind, s.flags, s.dropRules, s.grabMode, s.emptyStyle, s.x, s.y, s.dx, s.dy);
}

void dealNewGame() {
    Pile* stock = table.pile(StockPile);
    stock->setEmptyStyle(StockStyleRecycle);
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
