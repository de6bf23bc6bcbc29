#include "GameFixture.h"

#include <vector>

#include "ScriptedPointer.h"
#include "SyntheticSheet.h"

namespace {

// A zig-zag path of pointer positions from (x, y), some of them past the
// screen's left and top edges.
std::vector<SDL_Event> pointerPath(int x, int y, int steps) {
    std::vector<SDL_Event> path;
    for (int i = 1; i <= steps; ++i) {
        int px = x - i * 9 + (i % 3) * 14;
        int py = y - i * 7 + (i % 4) * 11;
        path.push_back(motion(SDL_BUTTON(SDL_BUTTON_LEFT), px < 0 ? 0 : px, py < 0 ? 0 : py));
    }
    return path;
}

} // namespace

// Motion that arrives in a burst is shown once, at its last position; the
// picture must be the one that showing every step would have left.
TEST_F(GameTest, BurstOfMotionLeavesTheSamePictureAsOneStepPerEvent) {
    int x, y;
    topCardPoint(FirstColumnPile + 6, x, y);
    std::vector<SDL_Event> path = pointerPath(x, y, 60);

    play({press(SDL_BUTTON_LEFT, x, y)});
    ASSERT_TRUE(dragging);
    play(path);
    TableRect coalesced = table.dragRect;
    std::vector<Uint32> coalescedScreen = screenPicture();
    play({release(SDL_BUTTON_LEFT, 0, 0)});

    dealNewGame();
    table.draw();
    table.pileAt(x, y);
    ASSERT_TRUE(table.beginDrag(x, y));
    for (const SDL_Event& e : path)
        table.dragTo(e.motion.x, e.motion.y);
    EXPECT_EQ(table.dragRect.x, coalesced.x);
    EXPECT_EQ(table.dragRect.y, coalesced.y);
    EXPECT_TRUE(screenPicture() == coalescedScreen) << "the pictures differ";
    table.drop();
    EXPECT_TRUE(deckIsWhole());
}

TEST_F(GameTest, DropAfterACoalescedDragLandsWhereStepByStepWould) {
    constexpr int KingOfSuit0 = 12;
    constexpr int QueenOfSuit1 = 24;
    auto arrange = [] {
        emptyTable();
        Pile* target = table.pile(FirstColumnPile);
        Pile* source = table.pile(FirstColumnPile + 6);
        target->cards().push(Card(KingOfSuit0));
        source->cards().push(Card(QueenOfSuit1));
        target->layout();
        source->layout();
        table.draw();
    };
    int fromX, fromY, toX, toY;
    arrange();
    topCardPoint(FirstColumnPile + 6, fromX, fromY);
    topCardPoint(FirstColumnPile, toX, toY);
    std::vector<SDL_Event> path;
    for (int i = 1; i <= 40; ++i)
        path.push_back(motion(SDL_BUTTON(SDL_BUTTON_LEFT), fromX + (toX - fromX) * i / 40,
                              fromY + (toY + 16 - fromY) * i / 40));

    play({press(SDL_BUTTON_LEFT, fromX, fromY)});
    play(path);
    play({release(SDL_BUTTON_LEFT, toX, toY + 16)});
    ASSERT_EQ(table.pile(FirstColumnPile)->size(), 2) << "the coalesced drag did not land";
    std::vector<Uint32> coalescedScreen = screenPicture();

    arrange();
    table.pileAt(fromX, fromY);
    ASSERT_TRUE(table.beginDrag(fromX, fromY));
    for (const SDL_Event& e : path)
        table.dragTo(e.motion.x, e.motion.y);
    table.drop();
    EXPECT_EQ(table.pile(FirstColumnPile)->size(), 2);
    EXPECT_EQ(table.pile(FirstColumnPile + 6)->size(), 0);
    EXPECT_TRUE(screenPicture() == coalescedScreen) << "the pictures differ";
}

// SDL 1.2's queue holds 128 events and drops the newest beyond that; the last
// pointer position (and here the release) of such a burst exists only in
// SDL's own pointer state. The drag must end where the pointer really is.
TEST_F(GameTest, BurstLargerThanTheQueueStillEndsAtThePointer) {
    constexpr int KingOfSuit0 = 12;
    constexpr int QueenOfSuit1 = 24;
    emptyTable();
    table.pile(FirstColumnPile)->cards().push(Card(KingOfSuit0));
    table.pile(FirstColumnPile + 6)->cards().push(Card(QueenOfSuit1));
    table.pile(FirstColumnPile)->layout();
    table.pile(FirstColumnPile + 6)->layout();
    table.draw();
    int fromX, fromY, toX, toY;
    topCardPoint(FirstColumnPile + 6, fromX, fromY);
    topCardPoint(FirstColumnPile, toX, toY);
    play({press(SDL_BUTTON_LEFT, fromX, fromY)});
    ASSERT_TRUE(dragging);

    // Fill the queue with motion that wanders away from the target, leaving
    // room for the Escape only; the pointer's real last move and the release
    // find no room.
    for (int i = 0; i < 127; ++i) {
        SDL_Event e = motion(SDL_BUTTON(SDL_BUTTON_LEFT), fromX - i % 50, fromY + i % 40);
        ASSERT_TRUE(push(e)) << i;
    }
    SDL_Event escape = key(SDLK_ESCAPE);
    ASSERT_EQ(SDL_PushEvent(&escape), 0);
    // The queue is full now: SDL notes where the pointer went and that the
    // button is up, but their events are lost.
    warpPointer(toX, toY + 16);
    ASSERT_FALSE(push(release(SDL_BUTTON_LEFT, toX, toY + 16)));
    runEventLoop();
    play({});

    EXPECT_FALSE(dragging);
    EXPECT_EQ(table.pile(FirstColumnPile)->size(), 2) << "the queen did not land under the pointer";
    EXPECT_EQ(table.pile(FirstColumnPile + 6)->size(), 0);
}
