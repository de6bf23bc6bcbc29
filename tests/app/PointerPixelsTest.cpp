#include "GameFixture.h"

#include <vector>

#include "ScriptedPointer.h"
#include "SyntheticSheet.h"
#include "graphics/TableView.h"
#include "input/EventQueue.h"

// The pointer in screen pixels on its way to the table's points. In the
// scaled run (GameFixture.h) the table is drawn 1.28 times its size between
// felt bars, so a pixel is not a point: these drags reach the bars and a
// pointer known only from SDL's own state.

namespace {

const Card& topCard(int pileIndex) {
    const Pile* p = table.pile(pileIndex);
    return p->cards()[p->size() - 1];
}

// Pushes events already in screen pixels, then an Escape, and runs the loop.
void playPixels(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
        EXPECT_TRUE(pushScripted(e)) << "event queue full";
    SDL_Event escape = key(SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    runEventLoop();
}

} // namespace

// A card dragged into the bar left of the table stops at the table's edge,
// half of it hanging past the edge where the player still sees the rest, and
// goes back to its column from there when let go over no pile.
TEST_F(GameTest, ACardDraggedIntoTheLeftBarStaysAtTheTablesEdge) {
    const Card card = topCard(FirstColumnPile);
    // Grabbed 60 points from its left edge: 13 of its 73 points stay on the table.
    constexpr int Grab = 60;
    const int x = card.x + Grab, y = card.y + CardHeight / 2;
    play({press(SDL_BUTTON_LEFT, x, y)});
    ASSERT_TRUE(dragging);

    const int barX = tableView.tableArea().x / 2, screenY = tableView.screenY(y);
    playPixels({motion(SDL_BUTTON(SDL_BUTTON_LEFT), barX, screenY)});
    EXPECT_EQ(table.dragRect.x, -Grab) << "pixel " << barX << " of the bar";
    EXPECT_EQ(table.dragRect.y, card.y);
    EXPECT_EQ(tablePixel(5, y), syntheticCellColour(card.id))
        << "the card's edge is not shown at the table's edge";

    playPixels({release(SDL_BUTTON_LEFT, barX, screenY)});
    EXPECT_FALSE(dragging);
    EXPECT_EQ(topCard(FirstColumnPile).id, card.id);
    EXPECT_EQ(tablePixel(card.x + 5, y), syntheticCellColour(card.id))
        << "the card is not shown back on its column";
    EXPECT_TRUE(deckIsWhole());
}

// A burst of motion larger than the queue in the middle of a drag: the
// pointer's last move is lost with the queue full and known only from SDL's
// pointer state, in screen pixels. The card goes on under the pointer.
TEST_F(GameTest, AfterTheQueueOverflowsMidDragTheCardIsUnderThePointer) {
    const Card card = topCard(FirstColumnPile);
    const int x = card.x + 20, y = card.y + 20;
    play({press(SDL_BUTTON_LEFT, x, y)});
    ASSERT_TRUE(dragging);

    for (int i = 0; i < EventQueueCapacity - 1; ++i)
        ASSERT_TRUE(push(motion(SDL_BUTTON(SDL_BUTTON_LEFT), x - i % 20, y + i % 40))) << i;
    SDL_Event escape = key(SDLK_ESCAPE);
    ASSERT_EQ(SDL_PushEvent(&escape), 0);
    // The pointer's move, whose motion finds no room.
    constexpr int PointerX = 400, PointerY = 420;
    warpPointer(PointerX, PointerY);
    runEventLoop();

    ASSERT_TRUE(dragging) << "the button is still held";
    EXPECT_EQ(table.dragRect.x, PointerX - 20);
    EXPECT_EQ(table.dragRect.y, PointerY - 20);
    play({release(SDL_BUTTON_LEFT, PointerX, PointerY)});
    EXPECT_FALSE(dragging);
    EXPECT_TRUE(deckIsWhole());
}
