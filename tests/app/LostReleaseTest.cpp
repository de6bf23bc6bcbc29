#include "GameFixture.h"

#include "ScriptedPointer.h"
#include "input/EventQueue.h"

namespace {

constexpr int LastColumn = FirstColumnPile + ColumnCount - 1;

int topId(int pileIndex) {
    Pile* p = table.pile(pileIndex);
    return p->cards()[p->size() - 1].id;
}

} // namespace

// A quick click whose press found the last free places of SDL's queue and
// whose release found none: the drag it started must not wait for that
// release, and the next press must lift what it presses.
TEST_F(GameTest, APressWhoseReleaseWasLostLiftsNothingForGood) {
    int x, y;
    topCardPoint(LastColumn, x, y);
    const int pressed = topId(LastColumn);
    for (int i = 0; i < EventQueueCapacity - 2; ++i)
        ASSERT_TRUE(push(motion(0, x - 126 + i, y))) << i;
    ASSERT_TRUE(push(press(SDL_BUTTON_LEFT, x, y)));
    ASSERT_TRUE(push(key(SDLK_ESCAPE)));
    ASSERT_FALSE(push(release(SDL_BUTTON_LEFT, x, y))) << "the queue had room";
    // SDL still notes where the pointer is.
    warpPointer(x, y);

    EXPECT_EQ(runEventLoop(), LoopEnd::Escape);

    EXPECT_FALSE(dragging);
    EXPECT_EQ(table.dragImage, nullptr);
    EXPECT_EQ(table.dragCards.size(), 0);
    ASSERT_EQ(table.pile(LastColumn)->size(), 7);
    EXPECT_EQ(topId(LastColumn), pressed);

    // The next drag lifts the card it presses.
    int nextX, nextY;
    topCardPoint(LastColumn - 1, nextX, nextY);
    const int next = topId(LastColumn - 1);
    play({press(SDL_BUTTON_LEFT, nextX, nextY), motion(1, nextX + 30, nextY + 40)});
    ASSERT_TRUE(dragging);
    ASSERT_EQ(table.dragCards.size(), 1);
    EXPECT_EQ(table.dragCards[0].id, next);
    EXPECT_EQ(table.pile(LastColumn)->size(), 7);
    play({release(SDL_BUTTON_LEFT, nextX + 30, nextY + 40)});
    EXPECT_TRUE(deckIsWhole());
}

// The release of a drag was lost and the player has gone on to press another
// card: the lost release's drop comes first, where the image stood, and the
// press is then handled as any press.
TEST_F(GameTest, APressAfterALostReleaseEndsTheDragFirst) {
    int x, y;
    topCardPoint(LastColumn, x, y);
    const int first = topId(LastColumn);
    int nextX, nextY;
    topCardPoint(LastColumn - 1, nextX, nextY);
    const int next = topId(LastColumn - 1);

    play({press(SDL_BUTTON_LEFT, x, y), motion(1, x + 8, y + 6)});
    ASSERT_TRUE(dragging);
    loseScripted(release(SDL_BUTTON_LEFT, x + 8, y + 6));
    // The pointer's move queues its own motion, with no button held.
    warpPointer(nextX, nextY);
    play({press(SDL_BUTTON_LEFT, nextX, nextY), motion(1, nextX + 30, nextY + 40)});

    ASSERT_TRUE(dragging);
    ASSERT_EQ(table.dragCards.size(), 1);
    EXPECT_EQ(table.dragCards[0].id, next);
    // Nothing takes the first card 8 pixels right of its place: it went home.
    ASSERT_EQ(table.pile(LastColumn)->size(), 7);
    EXPECT_EQ(topId(LastColumn), first);
    play({release(SDL_BUTTON_LEFT, nextX + 30, nextY + 40)});
    EXPECT_TRUE(deckIsWhole());
}
