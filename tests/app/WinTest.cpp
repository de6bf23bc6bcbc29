#include "GameFixture.h"

#include <string>

// A game is won only when every foundation holds its whole suit: with any one
// of the four a card short, a release neither plays the cascade nor deals.
TEST_F(GameTest, AReleaseWithOneFoundationACardShortIsNoWin) {
    for (int shortSuit = 0; shortSuit < FoundationCount; ++shortSuit) {
        SCOPED_TRACE("foundation " + std::to_string(shortSuit) + " a card short");
        emptyTable();
        for (int suit = 0; suit < FoundationCount; ++suit) {
            Pile* foundation = table.pile(FirstFoundationPile + suit);
            const int ranks = suit == shortSuit ? CardsPerSuit - 1 : CardsPerSuit;
            for (int rank = 0; rank < ranks; ++rank) {
                Card c(suit * CardsPerSuit + rank);
                c.setFaceUp(true);
                foundation->cards().push(c);
            }
            foundation->layout();
        }
        Card king(shortSuit * CardsPerSuit + CardsPerSuit - 1);
        king.setFaceUp(true);
        table.pile(FirstColumnPile)->cards().push(king);
        table.pile(FirstColumnPile)->layout();
        table.draw();

        // A click on bare table: the release is where the game looks for a win.
        play({press(SDL_BUTTON_LEFT, 400, 500), release(SDL_BUTTON_LEFT, 400, 500)});

        EXPECT_EQ(cascadeFrames, 0) << "the cascade played";
        EXPECT_EQ(cardsHome(), CardsInDeck - 1) << "a new game was dealt";
        EXPECT_EQ(table.pile(FirstColumnPile)->size(), 1);
        EXPECT_EQ(table.pile(StockPile)->size(), 0);
        EXPECT_TRUE(deckIsWhole());
    }
}
