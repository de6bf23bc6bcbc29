/*
 * Feeds scripted keys and events through the game's event loop and checks which of them end it,
 * which deal afresh and which leave the cards alone. The order of the stock's card ids serves as
 * the fingerprint of a deal.
 */
#include "GameFixture.h"

#include "SyntheticSheet.h"
#include "graphics/TableBackground.h"
#include "seams/TestSeams.h"

namespace {

std::vector<int> stockIds() {
    std::vector<int> ids;
    Pile* stock = table.pile(StockPile);
    for (int i = 0; i < stock->size(); ++i)
        ids.push_back(stock->cards()[i].id);
    return ids;
}

} // namespace

TEST_F(GameTest, KeysQueuedBehindEscapeAreStillHandled) {
    std::vector<int> before = stockIds();
    // The clock seeds the shuffle, so another second is needed for a new deal to show as a
    // different order.
    testSeams.fixedTime = FixedTime + 1;
    EXPECT_EQ(play({key(SDLK_ESCAPE), key(SDLK_n)}), LoopEnd::Escape);
    EXPECT_NE(stockIds(), before) << "N behind Escape was not dealt";
}

TEST_F(GameTest, QuitRequestEndsAtOnceWithoutHandlingWhatFollows) {
    std::vector<int> before = stockIds();
    testSeams.fixedTime = FixedTime + 1;
    EXPECT_EQ(play({key(SDLK_ESCAPE), quitRequest(), key(SDLK_n)}), LoopEnd::QuitRequest);
    EXPECT_EQ(stockIds(), before);
    // The N behind the quit request may still be queued; emptying the queue keeps it from reaching
    // the next test.
    SDL_Event leftover;
    while (SDL_PollEvent(&leftover)) {
    }
}

TEST_F(GameTest, NewDealKeyIgnoresModifiers) {
    struct Case {
        SDLMod mod;
    } cases[] = {{KMOD_NONE}, {KMOD_LSHIFT}, {KMOD_CAPS}, {KMOD_LCTRL}};
    long second = FixedTime;
    for (const Case& c : cases) {
        std::vector<int> before = stockIds();
        // Advanced before use, so the four rounds deal from FixedTime + 1 to FixedTime + 4 and no
        // two share a seed.
        testSeams.fixedTime = ++second;
        play({key(SDLK_n, c.mod)});
        EXPECT_NE(stockIds(), before) << "modifier " << c.mod;
        EXPECT_TRUE(deckIsWhole());
    }
}

TEST_F(GameTest, RedrawKeyRepaintsTheTable) {
    // Red over the whole surface makes any spot the redraw misses fail the colour checks below.
    SDL_FillRect(displaySurface, nullptr, SDL_MapRGB(displaySurface->format, 255, 0, 0));
    play({key(SDLK_r)});
    // Between the top row and the columns only the table shows.
    EXPECT_EQ(tablePixel(20, 120), (Rgb{TableColour.r, TableColour.g, TableColour.b}));
    int x, y;
    topCardPoint(FirstColumnPile, x, y);
    Rgb face = syntheticCellColour(table.pile(FirstColumnPile)->cards()[0].id);
    EXPECT_EQ(tablePixel(x - 30, y - 40), face);
}

TEST_F(GameTest, OtherKeysAndEventsChangeNothing) {
    std::vector<int> before = stockIds();
    SDL_Event activation{};
    activation.type = SDL_ACTIVEEVENT;
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    EXPECT_EQ(play({key(SDLK_q), key(SDLK_SPACE), activation, user}), LoopEnd::Escape);
    EXPECT_EQ(stockIds(), before);
}
