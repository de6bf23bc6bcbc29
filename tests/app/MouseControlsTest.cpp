/*
 * Plays scripted mouse and key events against the table and checks the piles, the drag state and,
 * in one test, the screen. A drag lives in `dragging` and in the table's `dragCards`, `dragImage`
 * and `dragRect`, which outlast a `play` call, so a test can press, look at the lifted card and
 * release in a later call. Tests that need a certain position fill or clear piles directly, then
 * draw the table before they send the clicks.
 */
#include "GameFixture.h"

#include "SyntheticSheet.h"

namespace {

// Replaces a pile's cards; `faceUp` gives each card's side, bottom first.
void setPile(int index, const std::vector<int>& ids, const std::vector<bool>& faceUp) {
    Pile* p = table.pile(index);
    p->clear();
    // `faceUp` is indexed without a check, so it must be at least as long as `ids`.
    for (size_t i = 0; i < ids.size(); ++i) {
        Card c(ids[i]);
        c.setFaceUp(faceUp[i]);
        p->cards().push(c);
    }
    // Runs after the last push so that it covers the whole new pile. Drawing is left to the
    // caller, who may set several piles first.
    p->layout();
}

// For `n` of 0 the result is empty, which suits a pile that is set to no cards.
std::vector<bool> allUp(size_t n) { return std::vector<bool>(n, true); }

// Cards are stored bottom first, so the top one is at `size() - 1`; the pile must not be empty.
int topId(int index) {
    Pile* p = table.pile(index);
    return p->cards()[p->size() - 1].id;
}

// A card's id is suit * 13 + rank - 1, so 13 is rank 1 of suit 1, and 13 + 4 = 17 is the five of
// that suit.
constexpr int AceOfSuit1 = 13;
constexpr int AceOfSuit0 = 0;

} // namespace

TEST_F(GameTest, PressOnEmptyStockAndWasteChangesNothingAndReleaseShowsExhaustedSlot) {
    table.pile(StockPile)->clear();
    table.draw();
    Pile* stock = table.pile(StockPile);
    // An empty pile has no top card to aim at, so the point is counted from the pile's own corner.
    int x = stock->x + 36, y = stock->y + 48;

    // Press and release are played apart because the slot's style must change on the release, not
    // on the press.
    play({press(SDL_BUTTON_LEFT, x, y)});
    EXPECT_EQ(stock->emptyStyle, EmptyStyleRecycle);
    EXPECT_EQ(table.pile(WastePile)->size(), 0);

    play({release(SDL_BUTTON_LEFT, x, y)});
    EXPECT_EQ(stock->emptyStyle, EmptyStyleExhausted);
    // Style 1 is cell 54 of the sheet, and the release redrew the table.
    EXPECT_EQ(tablePixel(stock->x + 5, stock->y + 5), syntheticCellColour(54));

    // The next deal brings the recycle mark back.
    play({key(SDLK_n)});
    EXPECT_EQ(stock->emptyStyle, EmptyStyleRecycle);
}

TEST_F(GameTest, AnyButtonReleaseEndsADrag) {
    for (int button : {SDL_BUTTON_MIDDLE, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        SCOPED_TRACE(button);
        // Each button starts from a fresh deal, so one pass cannot lean on where the last one left
        // its cards.
        dealNewGame();
        table.draw();
        int x, y;
        topCardPoint(FirstColumnPile + 6, x, y);
        // The 1 is SDL's mask for the left button alone, the same value as
        // SDL_BUTTON(SDL_BUTTON_LEFT).
        play({press(SDL_BUTTON_LEFT, x, y), motion(1, x + 40, y + 40)});
        ASSERT_TRUE(dragging);
        play({release(button, x + 40, y + 40)});
        EXPECT_FALSE(dragging);
        EXPECT_EQ(table.dragCards.size(), 0);
        EXPECT_EQ(table.dragImage, nullptr);
        // The seventh column is dealt seven cards, so 7 means that the lifted card came back.
        EXPECT_EQ(table.pile(FirstColumnPile + 6)->size(), 7);
        // The left button's own release afterwards finds no drag to end.
        play({release(SDL_BUTTON_LEFT, x + 40, y + 40)});
        EXPECT_TRUE(deckIsWhole());
    }
}

TEST_F(GameTest, MotionWithAnotherButtonHeldDoesNotMoveTheCards) {
    int x, y;
    topCardPoint(FirstColumnPile + 6, x, y);
    play({press(SDL_BUTTON_LEFT, x, y)});
    ASSERT_TRUE(dragging);
    TableRect start = table.dragRect;
    // The mask is 1 | 2 = 3: the left button is still held, but it is no longer the only one.
    int leftAndMiddle = SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_MIDDLE);
    play({motion(leftAndMiddle, x + 50, y + 30)});
    EXPECT_EQ(table.dragRect.x, start.x);
    EXPECT_EQ(table.dragRect.y, start.y);
    // The same point with the left button alone moves the cards by the full 50 and 30 from the
    // start, so the ignored motion has not shifted the base that the drag is measured from.
    play({motion(SDL_BUTTON(SDL_BUTTON_LEFT), x + 50, y + 30)});
    EXPECT_EQ(table.dragRect.x, start.x + 50);
    EXPECT_EQ(table.dragRect.y, start.y + 30);
    play({release(SDL_BUTTON_LEFT, x + 50, y + 30)});
    EXPECT_TRUE(deckIsWhole());
}

TEST_F(GameTest, PressOnFaceDownTopTurnsItAndLiftsIt) {
    Pile* column = table.pile(FirstColumnPile + 1);
    // The second column holds two cards, so index 1 is its top.
    column->setCardFaceUp(false, 1);
    table.draw();
    int x, y;
    topCardPoint(FirstColumnPile + 1, x, y);
    play({press(SDL_BUTTON_LEFT, x, y)});
    ASSERT_TRUE(dragging);
    ASSERT_EQ(table.dragCards.size(), 1);
    EXPECT_TRUE(table.dragCards[0].isFaceUp());
    play({release(SDL_BUTTON_LEFT, x, y)});
    ASSERT_EQ(column->size(), 2);
    // Letting go where the card was pressed puts it back, and it stays turned up; the card under
    // it was never the top at a press and stays face down.
    EXPECT_TRUE(column->isCardFaceUp(1));
    EXPECT_FALSE(column->isCardFaceUp(0));
}

TEST_F(GameTest, PressOnFaceDownCardBelowTheTopDoesNothing) {
    Pile* column = table.pile(FirstColumnPile + 6);
    const Card& lowest = column->cards()[0];
    // Aims just under the card's upper edge, as the cards lying on it cover it further down.
    play({press(SDL_BUTTON_LEFT, lowest.x + 30, lowest.y + 5)});
    EXPECT_FALSE(dragging);
    EXPECT_EQ(column->size(), 7);
    EXPECT_FALSE(column->isCardFaceUp(0));
}

TEST_F(GameTest, RightClickSendsAnAceToTheFirstFoundationThatTakesIt) {
    struct Case {
        std::vector<int> onFirstFoundation;
        int expectedFoundation;
    } cases[] = {
        {{}, FirstFoundationPile},
        {{AceOfSuit0}, FirstFoundationPile + 1},
    };
    for (const Case& c : cases) {
        // Clears what the previous case sent home, or its ace would still lie on a foundation.
        emptyTable();
        setPile(FirstFoundationPile, c.onFirstFoundation, allUp(c.onFirstFoundation.size()));
        setPile(FirstColumnPile, {5, AceOfSuit1}, {false, true});
        table.draw();
        int x, y;
        topCardPoint(FirstColumnPile, x, y);
        play({press(SDL_BUTTON_RIGHT, x, y), release(SDL_BUTTON_RIGHT, x, y)});
        ASSERT_EQ(table.pile(c.expectedFoundation)->size(), 1);
        EXPECT_EQ(topId(c.expectedFoundation), AceOfSuit1);
        // Only the ace left; the face-down card under it remains.
        EXPECT_EQ(table.pile(FirstColumnPile)->size(), 1);
    }
}

TEST_F(GameTest, RightClicksThatSendNothing) {
    // Every pile clicked holds one card, so a size of 1 afterwards shows that nothing left it. The
    // ace in the stock is face up, so only its pile can hold it back.
    emptyTable();
    setPile(StockPile, {AceOfSuit1}, {true});
    setPile(FirstColumnPile, {AceOfSuit0}, {false});        // face down
    setPile(FirstColumnPile + 1, {AceOfSuit1 + 4}, {true}); // a five: no foundation takes it
    setPile(FirstFoundationPile, {26}, {true});             // an ace already home
    table.draw();
    for (int pile : {StockPile, FirstColumnPile, FirstColumnPile + 1, FirstFoundationPile}) {
        SCOPED_TRACE(pile);
        int x, y;
        topCardPoint(pile, x, y);
        play({press(SDL_BUTTON_RIGHT, x, y), release(SDL_BUTTON_RIGHT, x, y)});
        EXPECT_EQ(table.pile(pile)->size(), 1);
    }
    // An ace sent by mistake would land here, since the first foundation already has one.
    EXPECT_EQ(table.pile(FirstFoundationPile + 1)->size(), 0);
}

TEST_F(GameTest, RecycledStockDealsTheFirstCardFirstAgain) {
    int firstDealt = -1;
    // A deal puts 28 of the 52 cards in the columns and leaves 24 in the stock, one for each
    // click.
    for (int i = 0; i < 24; ++i) {
        play({leftClickOn(StockPile, true), leftClickOn(StockPile, false)});
        // Noted after the first click, since the next card dealt covers it.
        if (i == 0) firstDealt = topId(WastePile);
    }
    ASSERT_EQ(table.pile(StockPile)->size(), 0);
    ASSERT_EQ(table.pile(WastePile)->size(), 24);
    // The 25th click finds the stock empty and turns the waste over. The first card dealt lay at
    // the bottom of the waste, so it is on top of the stock again and the 26th click deals it.
    play({leftClickOn(StockPile, true), leftClickOn(StockPile, false)});
    EXPECT_EQ(table.pile(StockPile)->size(), 24);
    EXPECT_EQ(table.pile(WastePile)->size(), 0);
    for (int i = 0; i < 24; ++i)
        EXPECT_FALSE(table.pile(StockPile)->isCardFaceUp(i));
    play({leftClickOn(StockPile, true), leftClickOn(StockPile, false)});
    EXPECT_EQ(topId(WastePile), firstDealt);
    EXPECT_TRUE(table.pile(WastePile)->isCardFaceUp(0));
    EXPECT_TRUE(deckIsWhole());
}

TEST_F(GameTest, RightPressDuringADragDoesNothing) {
    int x, y;
    topCardPoint(FirstColumnPile + 6, x, y);
    int ox, oy;
    topCardPoint(FirstColumnPile + 5, ox, oy);
    SDL_Surface* image = nullptr;
    play({press(SDL_BUTTON_LEFT, x, y)});
    ASSERT_TRUE(dragging);
    image = table.dragImage;
    Pile* before = table.selected;
    play({press(SDL_BUTTON_RIGHT, ox, oy)});
    EXPECT_TRUE(dragging);
    EXPECT_EQ(table.dragCards.size(), 1);
    // The same surface and the same selected pile show that the right press did not begin a second
    // lift over the first.
    EXPECT_EQ(table.dragImage, image);
    EXPECT_EQ(table.selected, before);
    EXPECT_EQ(table.pile(FirstColumnPile + 5)->size(), 6);
    // The press was ignored, but its release still ends the drag, as any button's does.
    play({release(SDL_BUTTON_RIGHT, ox, oy)});
    EXPECT_FALSE(dragging);
    EXPECT_EQ(table.pile(FirstColumnPile + 6)->size(), 7);
    EXPECT_TRUE(deckIsWhole());
}

TEST_F(GameTest, NewDealDuringADragEndsTheDragCleanly) {
    int x, y;
    topCardPoint(FirstColumnPile + 6, x, y);
    play({press(SDL_BUTTON_LEFT, x, y), motion(1, x + 20, y + 20)});
    ASSERT_TRUE(dragging);
    play({key(SDLK_n)});
    EXPECT_FALSE(dragging);
    EXPECT_EQ(table.dragImage, nullptr);
    EXPECT_EQ(table.dragCards.size(), 0);
    EXPECT_TRUE(deckIsWhole());
    EXPECT_EQ(table.pile(StockPile)->size(), 24);
    // The button was still down when the new cards were dealt; its late release must not drop
    // anything onto them.
    play({release(SDL_BUTTON_LEFT, x + 20, y + 20)});
    EXPECT_TRUE(deckIsWhole());
}

// All 52 cards in four columns, each a suit from king (bottom) to ace (top):
// 52 right clicks win it.
TEST_F(GameTest, WholeGameWonByRightClicksEndsInCascadeAndANewDeal) {
    emptyTable();
    for (int suit = 0; suit < 4; ++suit) {
        std::vector<int> ids;
        // For suit 1 this gives 25 down to 13, king first, so the ace ends on top.
        for (int rank = 13; rank >= 1; --rank)
            ids.push_back(suit * 13 + rank - 1);
        setPile(FirstColumnPile + suit, ids, allUp(ids.size()));
    }
    table.draw();
    for (int move = 0; move < 52; ++move) {
        // Going round the columns sends the four aces, then the four twos, and so on; move 51
        // sends the last king.
        int column = FirstColumnPile + move % 4;
        int x, y;
        topCardPoint(column, x, y);
        std::vector<SDL_Event> events = {press(SDL_BUTTON_RIGHT, x, y),
                                         release(SDL_BUTTON_RIGHT, x, y)};
        if (move == 51) {
            // The press that ends the cascade, then its release.
            EXPECT_EQ(cascadeFrames, 0);
            // Queued behind the winning click in the same `play` call, because the cascade runs
            // inside that call.
            events.push_back(leftClickOn(StockPile, true));
            events.push_back(leftClickOn(StockPile, false));
        }
        play(events);
        if (move < 51) {
            ASSERT_TRUE(deckIsWhole()) << "move " << move;
        }
    }
    EXPECT_GT(cascadeFrames, 0) << "the win did not start the cascade";
    EXPECT_TRUE(deckIsWhole());
    // The press that ended the cascade dealt a card from the fresh stock.
    EXPECT_EQ(table.pile(StockPile)->size(), 23);
    EXPECT_EQ(table.pile(WastePile)->size(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table.pile(FirstFoundationPile + i)->size(), 0);
}
