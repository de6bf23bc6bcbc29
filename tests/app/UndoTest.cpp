#include "GameFixture.h"

#include <functional>
#include <string>

#include "CardQueries.h"
#include "CountedPresents.h"
#include "SyntheticSheet.h"
#include "TableSnapshot.h"
#include "model/LegalMoves.h"

namespace {

SDL_Event ctrlZ() { return key(SDLK_z, KMOD_LCTRL); }
SDL_Event ctrlShiftZ() { return key(SDLK_z, static_cast<SDLMod>(KMOD_LCTRL | KMOD_LSHIFT)); }
SDL_Event ctrlY() { return key(SDLK_y, KMOD_RCTRL); }

TableSnapshot now() { return TableSnapshot::of(table, displaySurface); }

// The first deal from the fixture's second on that `wanted` finds a move in,
// painted; the move it found.
Move dealWith(const std::function<bool(const Move&)>& wanted) {
    for (long second = 1700000000; second < 1700001000; ++second) {
        testSeams.fixedTime = second;
        dealNewGame();
        for (const Move& m : legalMoves(table)) {
            if (wanted(m)) {
                table.draw();
                return m;
            }
        }
    }
    ADD_FAILURE() << "no deal has the move wanted";
    return {};
}

bool columnToColumn(const Move& m) {
    return m.kind == MoveKind::Transfer && m.from >= FirstColumnPile &&
           m.from < FirstColumnPile + ColumnCount && m.to >= FirstColumnPile &&
           m.to < FirstColumnPile + ColumnCount;
}

bool aceHome(const Move& m) { return m.kind == MoveKind::SendHome && m.from != WastePile; }

std::vector<SDL_Event> dragTopCard(int from, int to) {
    const CardPoint a = topCardCentre(*table.pile(from));
    const CardPoint b = topCardCentre(*table.pile(to));
    std::vector<SDL_Event> events = {press(SDL_BUTTON_LEFT, a.x, a.y)};
    for (int i = 1; i <= 4; ++i)
        events.push_back(motion(SDL_BUTTON(SDL_BUTTON_LEFT), a.x + (b.x - a.x) * i / 4,
                                a.y + (b.y - a.y) * i / 4 + 16 * i / 4));
    events.push_back(release(SDL_BUTTON_LEFT, b.x, b.y + 16));
    return events;
}

std::vector<SDL_Event> click(int button, int pileIndex) {
    const CardPoint p = topCardCentre(*table.pile(pileIndex));
    return {press(button, p.x, p.y), release(button, p.x, p.y)};
}

} // namespace

// Each kind of move the player makes, taken back by Ctrl+Z: the table and
// the screen are exactly as before it, and Ctrl+Shift+Z and Ctrl+Y make it
// again exactly.
TEST_F(GameTest, CtrlZTakesBackEachKindOfMoveAndRedoMakesItAgain) {
    const struct Row {
        const char* what;
        std::function<std::vector<SDL_Event>()> setUpAndMove;
        SDL_Event redo;
        // The deal's first move, with nothing before it to undo.
        bool onlyMove = true;
    } rows[] = {
        {"a drop on another column",
         [] {
             const Move m = dealWith(columnToColumn);
             return dragTopCard(m.from, m.to);
         },
         ctrlShiftZ()},
        {"a right click that sends an ace home",
         [] { return click(SDL_BUTTON_RIGHT, dealWith(aceHome).from); }, ctrlY()},
        {"a stock click that deals a card", [] { return click(SDL_BUTTON_LEFT, StockPile); },
         ctrlShiftZ()},
        {"a stock click that turns the waste back",
         [this] {
             for (int i = 0; i < 24; ++i)
                 play(click(SDL_BUTTON_LEFT, StockPile));
             return click(SDL_BUTTON_LEFT, StockPile);
         },
         ctrlY(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        const std::vector<SDL_Event> move = row.setUpAndMove();
        const TableSnapshot before = now();
        play(move);
        ASSERT_FALSE(dragging);
        const TableSnapshot after = now();
        ASSERT_FALSE(after.sameTable(before)) << "the move changed nothing";

        play({ctrlZ()});
        EXPECT_TRUE(now().sameTable(before)) << "the table after the undo";
        EXPECT_TRUE(now().samePicture(before)) << "the screen after the undo";

        play({row.redo});
        EXPECT_TRUE(now().sameTable(after)) << "the table after the redo";
        EXPECT_TRUE(now().samePicture(after)) << "the screen after the redo";
        play({row.redo});
        EXPECT_TRUE(now().sameTable(after)) << "a second redo made a move never made";

        if (row.onlyMove) {
            play({ctrlZ(), ctrlZ()});
            EXPECT_TRUE(now().sameTable(before)) << "a second undo went past the deal";
        }
        EXPECT_TRUE(deckIsWhole());
    }
}

// Cards that change piles glide back with the glide of a refused drop: a
// pick-up, ten frames and the repaint.
TEST_F(GameTest, AnUndoneDropGlidesBackInTenFrames) {
    const Move m = dealWith(columnToColumn);
    play(dragTopCard(m.from, m.to));
    presents = {};
    play({key(SDLK_u)});
    EXPECT_EQ(presents.frames, 12);
    EXPECT_EQ(table.pile(m.from)->size(), m.from - FirstColumnPile + 1) << "U took the drop back";
}

// A face-down top card turned up by a press is a move of its own; the drop
// that puts the card back where it was lifted is none.
TEST_F(GameTest, UndoTurnsAPressedCardFaceDownAgain) {
    Pile* column = table.pile(FirstColumnPile + 1);
    column->setCardFaceUp(false, 1);
    table.draw();
    const TableSnapshot before = now();
    play(click(SDL_BUTTON_LEFT, FirstColumnPile + 1));
    ASSERT_TRUE(column->isCardFaceUp(1));
    play({ctrlZ()});
    EXPECT_FALSE(column->isCardFaceUp(1));
    EXPECT_TRUE(now().sameTable(before));
    EXPECT_TRUE(now().samePicture(before));
}

// Lifted cards are the player's: no undo or redo takes the table from under
// them, and keys without Ctrl (Z, Y) do nothing.
TEST_F(GameTest, UndoAndRedoDoNothingWhileCardsAreLiftedOrWithoutCtrl) {
    play(click(SDL_BUTTON_LEFT, StockPile));
    const CardPoint top = topCardCentre(*table.pile(FirstColumnPile + 6));
    play({press(SDL_BUTTON_LEFT, top.x, top.y), ctrlZ(), key(SDLK_u), key(SDLK_z), key(SDLK_y)});
    ASSERT_TRUE(dragging);
    EXPECT_EQ(table.pile(WastePile)->size(), 1);
    play({release(SDL_BUTTON_LEFT, top.x, top.y)});
    play({key(SDLK_z), key(SDLK_y, KMOD_LSHIFT)});
    EXPECT_EQ(table.pile(WastePile)->size(), 1);
    play({key(SDLK_u)});
    EXPECT_EQ(table.pile(WastePile)->size(), 0);
    play({key(SDLK_z)});
    EXPECT_EQ(table.pile(WastePile)->size(), 0) << "Z without Ctrl redid the deal";
}

// The stock's mark follows stock and waste: the "nothing left" mark that the
// waste's last card going home brought goes when an undo brings it back.
TEST_F(GameTest, TheStockMarkFollowsAnUndo) {
    Pile* stock = table.pile(StockPile);
    Pile* waste = table.pile(WastePile);
    stock->clear();
    emptyTable();
    waste->cards().push(Card(0));
    waste->layout();
    table.draw();
    const TableSnapshot before = now();

    play(click(SDL_BUTTON_RIGHT, WastePile));
    ASSERT_TRUE(waste->empty());
    EXPECT_EQ(stock->emptyStyle, EmptyStyleExhausted);
    play({ctrlZ()});
    EXPECT_EQ(waste->size(), 1);
    EXPECT_EQ(stock->emptyStyle, EmptyStyleRecycle);
    EXPECT_TRUE(now().samePicture(before));
    play({ctrlY()});
    EXPECT_EQ(stock->emptyStyle, EmptyStyleExhausted);
    EXPECT_EQ(tablePixel(stock->x + 5, stock->y + 5), syntheticCellColour(54));
}

// An undo pressed while the cascade plays, or while a move's card glides,
// does nothing: the move it would take back had not finished before the
// player's eyes. One pressed before the glide began still counts.
TEST_F(GameTest, UndoPressedDuringTheCascadeDoesNothing) {
    play(click(SDL_BUTTON_LEFT, StockPile));
    ASSERT_EQ(table.pile(WastePile)->size(), 1);
    duringCascade(2, {ctrlZ(), press(SDL_BUTTON_LEFT, 400, 590), release(SDL_BUTTON_LEFT, 400, 590),
                      key(SDLK_u)});
    play({key(SDLK_a)});
    EXPECT_GT(cascadeFrames, 0);
    EXPECT_EQ(table.pile(WastePile)->size(), 1) << "an undo pressed during the cascade acted";

    play({key(SDLK_u)});
    EXPECT_EQ(table.pile(WastePile)->size(), 0) << "the undo after the cascade did nothing";
    const std::vector<SDL_Event> deal = click(SDL_BUTTON_LEFT, StockPile);
    play({deal[0], deal[1], key(SDLK_u)});
    EXPECT_EQ(table.pile(WastePile)->size(), 0) << "an undo queued before the glide was lost";
}
