#include "GameFixture.h"

#include "SyntheticSheet.h"
#include "TableSnapshot.h"
#include "model/Hint.h"
#include "model/LegalMoves.h"

namespace {

constexpr Rgb HintColour{255, 215, 0};

// Pushes the events and a quit request, which ends the loop without handling
// anything after it: what the events left on the screen stays there.
void playThenQuit(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
        SDL_PushEvent(const_cast<SDL_Event*>(&e));
    SDL_Event quit = quitRequest();
    SDL_PushEvent(&quit);
    runEventLoop();
}

} // namespace

// H on a fresh deal marks a move the rules allow, changing nothing on the
// table; the next key press takes the mark away.
TEST_F(GameTest, HMarksALegalMoveAndTheNextKeyClearsIt) {
    const TableSnapshot before = TableSnapshot::of(table, displaySurface);
    playThenQuit({key(SDLK_h)});
    ASSERT_TRUE(hintShown());
    EXPECT_TRUE(TableSnapshot::of(table, displaySurface).sameTable(before));

    const std::optional<Move> hint = findHint(table, nullptr);
    ASSERT_TRUE(hint) << "a fresh deal always allows a move";
    bool legal = false;
    for (const Move& m : legalMoves(table))
        legal = legal || m == *hint;
    EXPECT_TRUE(legal);
    // The mark's frame lies just inside the card it marks: the cards a move
    // carries, or the stock to click.
    const Pile* marked = table.pile(movesCards(*hint) ? hint->from : StockPile);
    const Card& card = marked->cards()[marked->size() - (movesCards(*hint) ? hint->count : 1)];
    EXPECT_EQ(tablePixel(card.x + 1, card.y + 1), HintColour);
    if (movesCards(*hint)) {
        const Pile* target = table.pile(hint->to);
        const int x = target->empty() ? target->x : target->cards()[target->size() - 1].x;
        const int y = target->empty() ? target->y : target->cards()[target->size() - 1].y;
        EXPECT_EQ(tablePixel(x + 1, y + CardHeight - 2), HintColour);
    }

    playThenQuit({key(SDLK_x)});
    EXPECT_FALSE(hintShown());
    EXPECT_TRUE(TableSnapshot::of(table, displaySurface).samePicture(before));
}

// With no move that helps, H shows its sign and changes nothing.
TEST_F(GameTest, HWithNothingToDoShowsTheSign) {
    emptyTable();
    table.draw();
    const TableSnapshot before = TableSnapshot::of(table, displaySurface);
    playThenQuit({key(SDLK_h)});
    EXPECT_TRUE(hintShown());
    EXPECT_FALSE(tablePixel(2, 2) == tablePixel(20, 20));
    EXPECT_TRUE(TableSnapshot::of(table, displaySurface).sameTable(before));
    play({});
    EXPECT_FALSE(hintShown());
    EXPECT_TRUE(TableSnapshot::of(table, displaySurface).samePicture(before));
}
