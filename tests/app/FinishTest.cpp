#include "GameFixture.h"

#include "CountedPresents.h"

namespace {

constexpr int Spades = 0, Hearts = 1, Clubs = 2, Diamonds = 3;
int cardId(int suit, int rank) { return suit * CardsPerSuit + rank - 1; }

// Every suit home up to its 6 but spades, up to 5; the 6 of spades face down
// alone on column 5, and the kings to the sevens on columns 1 to 4 in runs of
// alternating colours: a press that turns the 6 up leaves the game certain.
void nearlyWonTable() {
    table.clearPiles();
    for (int suit = 0; suit < FoundationCount; ++suit) {
        Pile* foundation = table.pile(FirstFoundationPile + suit);
        for (int rank = 1; rank <= (suit == Spades ? 5 : 6); ++rank)
            foundation->cards().push(Card(cardId(suit, rank)));
        foundation->layout();
    }
    const int runs[4][4] = {{Spades, Hearts, Clubs, Diamonds},
                            {Hearts, Clubs, Diamonds, Spades},
                            {Clubs, Diamonds, Spades, Hearts},
                            {Diamonds, Spades, Hearts, Clubs}};
    for (int n = 0; n < 4; ++n) {
        Pile* column = table.pile(FirstColumnPile + n);
        for (int rank = CardsPerSuit; rank >= 7; --rank)
            column->cards().push(Card(cardId(runs[n][(CardsPerSuit - rank) % 4], rank)));
        column->layout();
    }
    Card six(cardId(Spades, 6));
    six.setFaceUp(false);
    table.pile(FirstColumnPile + 4)->cards().push(six);
    table.pile(FirstColumnPile + 4)->layout();
    table.draw();
}

std::vector<SDL_Event> clickColumn5() {
    const Pile* column = table.pile(FirstColumnPile + 4);
    const int x = column->x + CardWidth / 2, y = column->y + CardHeight / 2;
    return {press(SDL_BUTTON_LEFT, x, y), release(SDL_BUTTON_LEFT, x, y)};
}

} // namespace

// The press that turns the last face-down card up leaves the rest certain:
// the game sends the 29 cards home one glide after another, plays the
// cascade and deals again, as a win by hand does.
TEST_F(GameTest, ACertainGameFinishesItselfAndReachesTheCascade) {
    nearlyWonTable();
    ASSERT_TRUE(deckIsWhole());
    // Escape would stop the finish if it waited in the queue all along; it
    // comes with the click that ends the cascade.
    duringCascade(3, {press(SDL_BUTTON_LEFT, 400, 590), release(SDL_BUTTON_LEFT, 400, 590),
                      key(SDLK_ESCAPE)});
    presents = {};
    for (const SDL_Event& e : clickColumn5())
        ASSERT_TRUE(push(e));
    EXPECT_EQ(runEventLoop(), LoopEnd::Escape);
    EXPECT_GT(cascadeFrames, 0) << "the cascade never played";
    // Each card: its pick-up, ten glide frames and the repaint.
    EXPECT_GE(presents.frames, 29 * 12);
    EXPECT_EQ(table.pile(StockPile)->size(), 24) << "no new deal followed";
    EXPECT_TRUE(deckIsWhole());
}

// N during the finish deals a new game: the finish stops, no cascade plays.
TEST_F(GameTest, NStopsTheFinishWithANewDeal) {
    nearlyWonTable();
    std::vector<SDL_Event> events = clickColumn5();
    events.push_back(key(SDLK_n));
    play(events);
    EXPECT_EQ(cascadeFrames, 0);
    EXPECT_EQ(table.pile(StockPile)->size(), 24);
    EXPECT_EQ(cardsHome(), 0);
    EXPECT_TRUE(deckIsWhole());
}

// Escape queued during the finish stops it; the loop then ends the program.
TEST_F(GameTest, EscapeStopsTheFinish) {
    nearlyWonTable();
    std::vector<SDL_Event> events = clickColumn5();
    events.push_back(key(SDLK_ESCAPE));
    EXPECT_EQ(play(events), LoopEnd::Escape);
    EXPECT_EQ(cascadeFrames, 0);
    EXPECT_LT(cardsHome(), CardsInDeck);
    EXPECT_TRUE(deckIsWhole());
}
