#include "GameFixture.h"

#include <vector>

#include "ScriptedPointer.h"
#include "app/VideoMode.h"
#include "graphics/TableBackground.h"
#include "graphics/TableView.h"
#include "input/EventQueue.h"

// F11 leaves full screen for a window the player can resize, and comes back;
// the table is fitted to every size the window takes, and a press acts where
// the cards are drawn at that size.

namespace {

SDL_Event resize(int w, int h) {
    SDL_Event event{};
    event.type = SDL_VIDEORESIZE;
    event.resize.w = w;
    event.resize.h = h;
    return event;
}

const Card& topCard(int pileIndex) {
    const Pile* p = table.pile(pileIndex);
    return p->cards()[p->size() - 1];
}

Uint32 rawPixel(int x, int y) {
    SDL_LockSurface(displaySurface);
    const Uint32 pixel = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(displaySurface->pixels) + y * displaySurface->pitch)[x];
    SDL_UnlockSurface(displaySurface);
    return pixel;
}

// Every test here leaves full screen; the others expect it back as it was.
class WindowModeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        fullWidth = displaySurface->w;
        fullHeight = displaySurface->h;
        fullView = tableView;
    }
    void TearDown() override {
        if (!inFullScreen()) play({key(SDLK_F11)});
        EXPECT_TRUE(inFullScreen());
        EXPECT_EQ(displaySurface->w, fullWidth);
        EXPECT_EQ(displaySurface->h, fullHeight);
        EXPECT_EQ(tableView.tableArea().w, fullView.tableArea().w);
        EXPECT_EQ(tableView.scaled(), fullView.scaled());
    }

    int fullWidth = 0;
    int fullHeight = 0;
    TableView fullView;
};

} // namespace

TEST_F(WindowModeTest, F11OpensA4By3WindowAndAltEnterGoesBackToFullScreen) {
    ASSERT_TRUE(inFullScreen());
    play({key(SDLK_F11)});
    EXPECT_FALSE(inFullScreen());
    EXPECT_EQ(displaySurface->w * 3, displaySurface->h * 4);
    EXPECT_GE(displaySurface->h, WindowMinimumHeight);
    EXPECT_EQ(tableView.screenWidth(), displaySurface->w);

    play({key(SDLK_RETURN, KMOD_LALT)});
    EXPECT_TRUE(inFullScreen());
    // Enter alone is no command.
    play({key(SDLK_RETURN)});
    EXPECT_TRUE(inFullScreen());
}

// Of a burst of resizes only the last is acted on; the table is fitted to
// it with felt beside it, and a press on the first pixel of a card's picture
// lifts that card.
TEST_F(WindowModeTest, AResizedWindowShowsTheTableAtItsSizeAndAPressActsWhereItIsDrawn) {
    // SDL reports the window's own new size after F11 as a resize too; the
    // burst follows once that has been handled, as a player's would.
    play({key(SDLK_F11)});
    play({resize(1000, 700), resize(500, 400), resize(700, 480)});
    ASSERT_FALSE(inFullScreen());
    ASSERT_EQ(displaySurface->w, 700);
    ASSERT_EQ(displaySurface->h, 480);
    // s = 0.8: the table is 640x480, 30 pixels of felt either side.
    const SDL_Rect area = tableView.tableArea();
    EXPECT_EQ(area.x, 30);
    EXPECT_EQ(area.w, 640);
    for (int x : {0, 29, 670, 699})
        EXPECT_EQ(rawPixel(x, 240), TableBackgroundPixel) << "bar pixel " << x;

    const Card card = topCard(FirstColumnPile + ColumnCount - 1);
    const int x = tableView.screenX(card.x), y = tableView.screenY(card.y);
    EXPECT_TRUE(pushScripted(press(SDL_BUTTON_LEFT, x, y)));
    SDL_Event escape = key(SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    runEventLoop();
    ASSERT_TRUE(dragging) << "pixel (" << x << ", " << y << ") lifted nothing";
    EXPECT_EQ(table.dragCards[0].id, card.id);
    play({release(SDL_BUTTON_LEFT, card.x, card.y)});
    EXPECT_FALSE(dragging);
    EXPECT_EQ(topCard(FirstColumnPile + ColumnCount - 1).id, card.id);
    EXPECT_TRUE(deckIsWhole());
}

// A window is never made smaller than half the table, and a resize to the
// size it has already changes nothing.
TEST_F(WindowModeTest, AWindowIsNeverSmallerThanHalfTheTable) {
    play({key(SDLK_F11)});
    play({resize(120, 90)});
    EXPECT_EQ(displaySurface->w, WindowMinimumWidth);
    EXPECT_EQ(displaySurface->h, WindowMinimumHeight);
    EXPECT_EQ(tableView.pictureSize(CardWidth), 37);
    SDL_Surface* before = displaySurface;
    play({resize(WindowMinimumWidth, WindowMinimumHeight)});
    EXPECT_EQ(displaySurface, before);
}

// F11 in the middle of a drag drops the cards where they stand, as a release
// would; none is lost.
TEST_F(WindowModeTest, LeavingFullScreenMidDragDropsTheCards) {
    const Card card = topCard(FirstColumnPile + ColumnCount - 1);
    play({press(SDL_BUTTON_LEFT, card.x + 5, card.y + 5)});
    ASSERT_TRUE(dragging);
    play({key(SDLK_F11)});
    EXPECT_FALSE(dragging);
    EXPECT_EQ(topCard(FirstColumnPile + ColumnCount - 1).id, card.id);
    EXPECT_TRUE(deckIsWhole());
}

// The queue keeps only the last of the resizes waiting, and the rest of its
// events in their order.
TEST_F(WindowModeTest, OnlyTheLastResizeWaitingIsActedOn) {
    SDL_Event stale;
    while (SDL_PollEvent(&stale)) {
    }
    std::vector<SDL_Event> events = {resize(900, 700), key(SDLK_n), resize(640, 480)};
    for (SDL_Event& e : events)
        SDL_PushEvent(&e);
    const SDL_ResizeEvent last = latestResize(resize(1000, 800).resize);
    EXPECT_EQ(last.w, 640);
    EXPECT_EQ(last.h, 480);
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.type, SDL_KEYDOWN);
    EXPECT_EQ(SDL_PollEvent(&left), 0);
    EXPECT_EQ(latestResize(resize(1000, 800).resize).w, 1000);
}
