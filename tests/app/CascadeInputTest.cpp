#include "GameFixture.h"

#include <string>

#include "input/EventQueue.h"
#include "seams/TestSeams.h"

namespace {

constexpr int StockAfterDeal = 24;

} // namespace

class CascadeInputTest : public GameTest {
  protected:
    // The events that start the cascade: the A key, or a right click that
    // wins the game. For the win, every suit is home but the king of the
    // last, which lies alone on column 1.
    static std::vector<SDL_Event> startCascade(bool byWin) {
        if (!byWin) return {key(SDLK_a)};
        table.clearPiles();
        for (int suit = 0; suit < FoundationCount; ++suit) {
            Pile* foundation = table.pile(FirstFoundationPile + suit);
            const int ranks = suit == FoundationCount - 1 ? CardsPerSuit - 1 : CardsPerSuit;
            for (int rank = 0; rank < ranks; ++rank) {
                Card c(suit * CardsPerSuit + rank);
                c.setFaceUp(true);
                foundation->cards().push(c);
            }
            foundation->layout();
        }
        Card lastKing(CardsInDeck - 1);
        lastKing.setFaceUp(true);
        table.pile(FirstColumnPile)->cards().push(lastKing);
        table.pile(FirstColumnPile)->layout();
        table.draw();
        int x, y;
        topCardPoint(FirstColumnPile, x, y);
        return {press(SDL_BUTTON_RIGHT, x, y), release(SDL_BUTTON_RIGHT, x, y)};
    }

    static const char* startName(bool byWin) { return byWin ? "a won game" : "the A key"; }
};

// A quick click (a tap, or any click whose press and release reach the game
// together) never shows as a held button, whether it comes while the cascade
// plays or was already queued when it began. It ends the cascade all the same,
// and its press is then handled once, on the table as the cascade left it.
TEST_F(CascadeInputTest, AQuickClickEndsTheCascadeAndIsHandledOnce) {
    for (bool byWin : {false, true}) {
        for (int frame : {0, 1, 7}) {
            SCOPED_TRACE(std::string(startName(byWin)) + ", click at frame " +
                         std::to_string(frame));
            SetUp();
            std::vector<SDL_Event> events = startCascade(byWin);
            const std::vector<SDL_Event> click = {leftClickOn(StockPile, true),
                                                  leftClickOn(StockPile, false)};
            if (frame == 0)
                events.insert(events.end(), click.begin(), click.end());
            else
                duringCascade(frame, click);
            // A won game is dealt afresh before the press is handled.
            const int stockBefore = byWin ? StockAfterDeal : table.pile(StockPile)->size();

            EXPECT_EQ(play(events), LoopEnd::Escape);

            EXPECT_EQ(cascadeFrames, frame == 0 ? 1 : frame);
            EXPECT_EQ(table.pile(StockPile)->size(), stockBefore - 1) << "not one card dealt";
            EXPECT_EQ(table.pile(WastePile)->size(), 1) << "not one card dealt";
            EXPECT_EQ(cardsHome(), 0);
            EXPECT_TRUE(deckIsWhole());
        }
    }
}

TEST_F(CascadeInputTest, AQuitRequestDuringTheCascadeEndsTheProgram) {
    for (bool byWin : {false, true}) {
        SCOPED_TRACE(startName(byWin));
        SetUp();
        std::vector<SDL_Event> events = startCascade(byWin);
        const int homeBefore = byWin ? CardsInDeck : cardsHome();
        duringCascade(4, {quitRequest(), key(SDLK_n)});

        EXPECT_EQ(play(events), LoopEnd::QuitRequest);

        EXPECT_EQ(cascadeFrames, 4);
        // No new deal: the program ends on the table it has.
        EXPECT_EQ(cardsHome(), homeBefore);
        SDL_Event leftover;
        while (SDL_PollEvent(&leftover)) {
        }
    }
}

// Keys pressed while the cascade plays wait for it and are handled afterwards.
TEST_F(CascadeInputTest, KeysDoNotEndTheCascade) {
    const Pile* stock = table.pile(StockPile);
    const int bottomBefore = stock->cards()[0].id;
    testSeams.fixedTime = FixedTime + 1;
    duringCascade(3, {key(SDLK_n), key(SDLK_r), key(SDLK_q), key(SDLK_SPACE)});
    // A click where no pile lies ends it.
    duringCascade(40, {press(SDL_BUTTON_LEFT, 400, 560), release(SDL_BUTTON_LEFT, 400, 560)});

    EXPECT_EQ(play({key(SDLK_a)}), LoopEnd::Escape);

    EXPECT_EQ(cascadeFrames, 40);
    EXPECT_NE(stock->cards()[0].id, bottomBefore) << "the N was not handled after the cascade";
    EXPECT_EQ(stock->size(), StockAfterDeal);
    EXPECT_TRUE(deckIsWhole());
}

// Moving the mouse while the cascade plays fills the queue with motion; the
// click or quit request that follows must still find room.
TEST_F(CascadeInputTest, MotionThatFillsTheQueueLeavesRoomToEndTheCascade) {
    struct Row {
        const char* what;
        bool quit;
    } rows[] = {{"a quick click on the stock", false}, {"a quit request", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        // The Escape that play() queues and these fill the queue.
        std::vector<SDL_Event> motions;
        for (int i = 0; i < EventQueueCapacity - 1; ++i)
            motions.push_back(motion(0, 100 + i, 500));
        duringCascade(2, motions);
        if (row.quit)
            duringCascade(3, {quitRequest()});
        else
            duringCascade(3, {leftClickOn(StockPile, true), leftClickOn(StockPile, false)});
        const int stockBefore = table.pile(StockPile)->size();

        EXPECT_EQ(play({key(SDLK_a)}), row.quit ? LoopEnd::QuitRequest : LoopEnd::Escape);

        EXPECT_EQ(cascadeFrames, 3);
        EXPECT_EQ(table.pile(StockPile)->size(), stockBefore - (row.quit ? 0 : 1));
        SDL_Event leftover;
        while (SDL_PollEvent(&leftover)) {
        }
    }
}
