#include "GameFixture.h"

#include "SyntheticSheet.h"
#include "model/GameClock.h"

namespace {

constexpr Rgb TableGreen{TableColour.r, TableColour.g, TableColour.b};

Rgb slotColour(int style) { return syntheticCellColour(sheetSlotCell(style)); }

Rgb stockSlotPixel() {
    Pile* stock = table.pile(StockPile);
    return GameTest::tablePixel(stock->x + 5, stock->y + 5);
}

// A point of a pile's top card clear of the sheet's transparent patch.
void topCardCorner(int pileIndex, int& x, int& y) {
    const Pile* p = table.pile(pileIndex);
    const Card& top = p->cards()[p->size() - 1];
    x = top.x + 10;
    y = top.y + 10;
}

int topId(int pileIndex) {
    const Pile* p = table.pile(pileIndex);
    return p->cards()[p->size() - 1].id;
}

} // namespace

// N shows the new deal at once: the screen, not only the piles, changes.
TEST_F(GameTest, NewDealIsPainted) {
    play({leftClickOn(StockPile, true), leftClickOn(StockPile, false)});
    ASSERT_EQ(table.pile(WastePile)->size(), 1);
    int wasteX, wasteY;
    topCardCorner(WastePile, wasteX, wasteY);
    ASSERT_EQ(tablePixel(wasteX, wasteY), syntheticCellColour(topId(WastePile)));

    testSeams.fixedTime = FixedTime + 1;
    play({key(SDLK_n)});

    EXPECT_EQ(tablePixel(wasteX, wasteY), TableGreen)
        << "the dealt card still shows on the emptied waste";
    for (int n = 0; n < ColumnCount; ++n) {
        int x, y;
        topCardCorner(FirstColumnPile + n, x, y);
        EXPECT_EQ(tablePixel(x, y), syntheticCellColour(topId(FirstColumnPile + n)))
            << "column " << n + 1;
    }
}

// "Nothing left" belongs to a stock whose waste is empty too; while the waste
// holds cards the stock offers to turn it over, in its state and on screen.
TEST_F(GameTest, EmptyStockShowsRecycleWhileTheWasteHoldsCards) {
    const int dealt = table.pile(StockPile)->size();
    for (int i = 0; i < dealt; ++i)
        play({leftClickOn(StockPile, true), leftClickOn(StockPile, false)});
    ASSERT_EQ(table.pile(StockPile)->size(), 0);
    ASSERT_EQ(table.pile(WastePile)->size(), dealt);
    EXPECT_EQ(table.pile(StockPile)->emptyStyle, EmptyStyleRecycle);
    EXPECT_EQ(stockSlotPixel(), slotColour(EmptyStyleRecycle));

    // A drag that ends anywhere looks at the stock again.
    int x, y;
    topCardPoint(WastePile, x, y);
    play({press(SDL_BUTTON_LEFT, x, y), motion(SDL_BUTTON(SDL_BUTTON_LEFT), 400, 500),
          release(SDL_BUTTON_LEFT, 400, 500)});
    EXPECT_EQ(table.pile(StockPile)->emptyStyle, EmptyStyleRecycle);
    EXPECT_EQ(stockSlotPixel(), slotColour(EmptyStyleRecycle));

    // With the waste emptied too, the next release shows "nothing left".
    table.pile(WastePile)->clear();
    play({leftClickOn(StockPile, true), leftClickOn(StockPile, false)});
    EXPECT_EQ(table.pile(StockPile)->emptyStyle, EmptyStyleExhausted);
    EXPECT_EQ(stockSlotPixel(), slotColour(EmptyStyleExhausted));
}
