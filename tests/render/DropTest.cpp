/*
 * Builds small tables, lifts cards with beginDrag or pickUp, lets go of them with drop or dropOn,
 * then checks which pile holds them and what the screen shows. With drop the table looks for the
 * receiver itself by overlap, while dropOn is told the pile. dragRect outlives the drag, so after
 * a drop the tests read from it where the cards came to rest. The pointer position is passed to
 * pileAt before draw and before the pick-up, even where the returned pile is not used. Tests with
 * rows build a new TestTable for each row, all painting on the same screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DragFixture.h"

// Where dropped cards go, and how they get there.

namespace cardrender {
namespace {

// There is no dragTo between beginDrag and drop, so the cards are let go exactly where they lay.
// The pile must then match card for card, positions and faces included, and the screen must match
// pixel for pixel.
TEST_F(DragDropTest, CardsDroppedWhereTheyWereGoBackWithoutGlideOrRepaint) {
    struct Row {
        const char* what;
        std::function<void(Table&)> build;
        TablePoint press;
    };
    // In the column the third card shows from y 169 to 184, so a press at y 174 takes it and the
    // two cards on it.
    const Row rows[] = {
        {"top three of a column", [](Table& t) { addFiveCardColumn(t); }, {40, 174}},
        {"top card of the waste",
         [](Table& t) {
             addWaste(t);
             put(t.pile(0), {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}});
         },
         {150, 50}},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        row.build(t);
        ASSERT_NE(t.pileAt(row.press.x, row.press.y), nullptr) << row.what;
        std::vector<Placed> pileBefore = contentsOf(t.pile(0));
        t.draw();
        ASSERT_TRUE(t.beginDrag(row.press.x, row.press.y)) << row.what;
        TableRect rectBefore = t.dragRect;
        // A repaint or a glide would paint over this pixel.
        putPixel(screen, 700, 550, Marker);
        // Taken after the marker is set and while the cards are still held, so the comparison
        // covers the marker and the picture of the held cards alike.
        std::vector<Uint32> screenBefore = rawPixels(screen);

        t.drop();

        EXPECT_TRUE(contentsOf(t.pile(0)) == pileBefore) << row.what;
        EXPECT_TRUE(t.dragCards.empty()) << row.what;
        EXPECT_EQ(t.dragImage, nullptr) << row.what;
        EXPECT_EQ(t.dragRect.x, rectBefore.x) << row.what;
        EXPECT_EQ(t.dragRect.y, rectBefore.y) << row.what;
        EXPECT_TRUE(rawPixels(screen) == screenBefore) << row.what;
    }
}

// The card is held at (400, 206) when dropped. The column there has its card on rows 137 to 233,
// so 28 rows overlap and it is the pile's refusal, not a miss, that sends the card home.
TEST_F(DragDropTest, ARefusedCardGlidesBackAndTheTableIsRepainted) {
    addFiveCardColumn(*table);
    // The nine of suit 0 (id 8) does not go on the two of suit 2 (id 27).
    addColumn(*table, 400);
    put(table->pile(1), {{27, true}});
    table->pileAt(40, 251);
    table->draw();
    ASSERT_TRUE(table->beginDrag(40, 251));
    table->dragTo(40 + 365, 251 + 5);
    ASSERT_EQ(table->dragRect.x, 400);
    putPixel(screen, 700, 550, Marker);

    table->drop();

    EXPECT_EQ(idsOf(table->pile(0)), (std::vector<int>{12, 24, 10, 48, 8}));
    EXPECT_EQ(idsOf(table->pile(1)), (std::vector<int>{27}));
    EXPECT_EQ(table->dragRect.x, 35);
    EXPECT_EQ(table->dragRect.y, FifthCardY);
    EXPECT_EQ(table->dragImage, nullptr);
    EXPECT_TRUE(table->dragCards.empty());
    // The marker is not part of a fresh painting, so this also shows that the whole table was
    // repainted, not just the glide's path.
    EXPECT_TRUE(shows(screen, freshPaint(*table)));
}

// A table that found no memory for its saved screen, or a pick-up none for its
// drag image, still plays: nothing is repaired or pictured while the cards are
// held and glide, and the table is painted afresh when they land.
TEST_F(DragDropTest, WithoutMemoryForTheSavedScreenOrDragImageADragStillEnds) {
    for (bool savedScreenMissing : {true, false}) {
        TestTable t(screen);
        addFiveCardColumn(t);
        addColumn(t, 400);
        put(t.pile(1), {{27, true}});
        SDL_Surface* saved = t.savedScreen;
        // Cleared before draw, so the whole drag runs without a saved screen. The pointer kept in
        // saved goes back before freshPaint runs and before the table is destroyed.
        if (savedScreenMissing) t.savedScreen = nullptr;
        t.pileAt(40, 251);
        t.draw();
        ASSERT_TRUE(t.beginDrag(40, 251));
        // The drag image exists only once beginDrag has succeeded, so a failed allocation is
        // imitated afterwards. The pointer must be nulled as well, or dragTo and drop would use a
        // freed surface.
        if (!savedScreenMissing) {
            SDL_FreeSurface(t.dragImage);
            t.dragImage = nullptr;
        }
        t.dragTo(40 + 365, 251 + 5);
        t.drop();
        t.savedScreen = saved;

        EXPECT_EQ(idsOf(t.pile(0)), (std::vector<int>{12, 24, 10, 48, 8})) << savedScreenMissing;
        EXPECT_EQ(idsOf(t.pile(1)), (std::vector<int>{27})) << savedScreenMissing;
        EXPECT_TRUE(t.dragCards.empty()) << savedScreenMissing;
        EXPECT_TRUE(shows(screen, freshPaint(t))) << savedScreenMissing;
    }
}

TEST_F(DragDropTest, AnEqualOverlapGoesToTheLowerPileNumber) {
    struct Row {
        const char* what;
        int firstX;  // pile 1
        int secondX; // pile 2
        int dropX;
        int receiver;
    };
    // Two empty columns 100 apart; a king dropped between them overlaps the
    // one on its left by 173 - dropX columns and the one on its right by
    // dropX - 127.
    const Row rows[] = {
        {"tie, lower number on the left", 100, 200, 150, 1},
        {"tie, lower number on the right", 200, 100, 150, 1},
        {"one column more on the right", 100, 200, 151, 2},
        {"one column more on the left", 200, 100, 149, 2},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        // The king starts at y 420 and is dropped at y 300, where it ends at row 396, so its old
        // column cannot compete for it.
        addColumn(t, 500, 420);
        put(t.pile(0), {{12, true}});
        addColumn(t, row.firstX, 300);
        addColumn(t, row.secondX, 300);
        ASSERT_NE(t.pileAt(510, 430), nullptr);
        t.draw();
        ASSERT_TRUE(t.beginDrag(510, 430)) << row.what;
        t.dragTo(510 + row.dropX - 500, 430 - 120);
        ASSERT_EQ(t.dragRect.x, row.dropX) << row.what;
        ASSERT_EQ(t.dragRect.y, 300) << row.what;

        t.drop();

        EXPECT_EQ(t.pile(row.receiver)->size(), 1) << row.what;
        // The two candidates are piles 1 and 2, so 3 - receiver is the other one.
        EXPECT_EQ(t.pile(3 - row.receiver)->size(), 0) << row.what;
        EXPECT_EQ(t.pile(0)->size(), 0) << row.what;
        EXPECT_EQ(t.dragRect.x, t.pile(row.receiver)->x) << row.what;
        EXPECT_EQ(t.dragRect.y, 300) << row.what;
    }
}

// With dropY 39 the bottom card covers rows 39 to 135 and misses the column at 137, though the
// image runs on to row 167. With dropY 41 it covers rows 41 to 137 and shares one row.
TEST_F(DragDropTest, OnlyTheBottomCardsRectangleLooksForATaker) {
    struct Row {
        const char* what;
        int dropY;
        bool lands;
    };
    // The lifted jack of suit 0 (id 10) with two cards on it goes on the
    // queen of suit 1 (id 24) of the column at (400, 137). The whole image is
    // 129 high, the bottom card 97.
    const Row rows[] = {
        {"only the image's lower part reaches the column", 137 - 97 - 1, false},
        {"the bottom card overlaps the column by one row", 137 - 96, true},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        addFiveCardColumn(t);
        addColumn(t, 400);
        put(t.pile(1), {{24, true}});
        ASSERT_NE(t.pileAt(40, 174), nullptr);
        t.draw();
        ASSERT_TRUE(t.beginDrag(40, 174)) << row.what;
        t.dragTo(40 + 400 - 35, 174 + row.dropY - 169);
        ASSERT_EQ(t.dragRect.x, 400) << row.what;
        ASSERT_EQ(t.dragRect.y, row.dropY) << row.what;

        t.drop();

        // Three cards move together or not at all: 1 + 3 and 5 - 3 when they land, 1 and 5 when
        // they go back.
        EXPECT_EQ(t.pile(1)->size(), row.lands ? 4 : 1) << row.what;
        EXPECT_EQ(t.pile(0)->size(), row.lands ? 2 : 5) << row.what;
    }
}

// accepts is first shown to refuse the card, so its landing proves that dropOn does not depend on
// that answer.
TEST_F(DragDropTest, AnExplicitTargetTakesTheCardsWithoutBeingAsked) {
    struct Row {
        const char* what;
        std::function<void(Table&)> addTarget; // as pile 1
    };
    // The card is the five of suit 0 (id 4).
    const Row rows[] = {
        {"waste, which never accepts a drop", [](Table& t) { addWaste(t); }},
        {"empty foundation, which wants an ace", [](Table& t) { addFoundation(t, 359); }},
        {"column whose top card refuses it",
         [](Table& t) {
             addColumn(t, 467);
             // Id 30 is the five of suit 2, and a five does not go on another five.
             put(t.pile(1), {{30, true}});
         }},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        addColumn(t, 35);
        put(t.pile(0), {{12, false}, {4, true}});
        row.addTarget(t);
        int before = t.pile(1)->size();
        ASSERT_FALSE(t.pile(1)->accepts(oneCard(4, true))) << row.what;
        ASSERT_NE(t.pileAt(40, 160), nullptr);
        t.draw();
        ASSERT_TRUE(t.beginDrag(40, 160)) << row.what;

        t.dropOn(t.pile(1));

        ASSERT_EQ(t.pile(1)->size(), before + 1) << row.what;
        // The old size is the index of the newly added card. Comparing dragRect with that card's
        // own position works for any pile layout.
        const Card& top = t.pile(1)->cards()[before];
        EXPECT_EQ(top.id, 4) << row.what;
        EXPECT_EQ(idsOf(t.pile(0)), (std::vector<int>{12})) << row.what;
        EXPECT_EQ(t.dragRect.x, top.x) << row.what;
        EXPECT_EQ(t.dragRect.y, top.y) << row.what;
        EXPECT_EQ(t.dragImage, nullptr) << row.what;
        EXPECT_TRUE(shows(screen, freshPaint(t))) << row.what;
    }
}

// Only the source pile's grab mode changes from row to row; the destination is GrabRest
// throughout. Cards lie 16 apart from y 300, so the glide ends at 364 for index 4 and at 332 for
// index 2.
TEST_F(DragDropTest, TheGlideHeadsForTheTopCardOnlyAfterGrabTopOrGrabOne) {
    struct Row {
        const char* what;
        int grabMode;
        int anchorIndex; // in the destination, after the drop
    };
    // Three cards handed over on top of two: the bottom dropped card is index
    // 2, the top card index 4.
    const Row rows[] = {
        {"GrabTop", GrabTop, 4},   {"GrabOne", GrabOne, 4},
        {"GrabRest", GrabRest, 2}, {"GrabFaceUpRest", GrabFaceUpRest, 2},
        {"unnamed mode 1", 1, 2},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        t.addPile(Waste, PileVisible, 0, row.grabMode, 0, 600, 100, 0, 16);
        put(t.pile(0), {{40, true}, {41, true}, {42, true}});
        t.addPile(Tableau, PileVisible, 0, GrabRest, 0, 300, 300, 0, 16);
        put(t.pile(1), {{0, true}, {1, true}});
        ASSERT_EQ(t.pileAt(610, 110), t.pile(0)) << row.what;
        // The cards leave the pile before pickUp gets them, so three can be held even under
        // GrabOne.
        CardStack handed = t.pile(0)->takeTop(3);
        t.draw();
        ASSERT_TRUE(t.pickUp(&handed, -1, -1)) << row.what;
        EXPECT_EQ(t.lastMouse.x, -1) << row.what;
        EXPECT_EQ(t.dragRect.x, 600) << row.what;
        EXPECT_EQ(t.dragRect.y, 100) << row.what;

        t.dropOn(t.pile(1));

        EXPECT_EQ(idsOf(t.pile(1)), (std::vector<int>{0, 1, 40, 41, 42})) << row.what;
        EXPECT_EQ(t.dragRect.x, 300) << row.what;
        EXPECT_EQ(t.dragRect.y, 300 + 16 * row.anchorIndex) << row.what;
        EXPECT_EQ(t.dragImage, nullptr) << row.what;
    }
}

// The press at y 158 falls on the second card (153 to 168), id 31. Lifted from the middle, it
// comes back on top at index 3, y 185, so even without pointer movement the order changes and the
// table has to be repainted.
TEST_F(DragDropTest, APlayerDropOfGrabOneGlidesToTheTopWhereTheCardNowLies) {
    table->addPile(Tableau, PileVisible, 0, GrabOne, 3, 400, 137, 0, 16);
    put(table->pile(0), {{30, true}, {31, true}, {32, true}, {33, true}});
    table->pileAt(401, 158);
    table->draw();
    ASSERT_TRUE(table->beginDrag(401, 158));

    table->drop();

    EXPECT_EQ(idsOf(table->pile(0)), (std::vector<int>{30, 32, 33, 31}));
    EXPECT_EQ(table->dragRect.x, 400);
    EXPECT_EQ(table->dragRect.y, 137 + 3 * 16);
    EXPECT_TRUE(shows(screen, freshPaint(*table)));
}

} // namespace
} // namespace cardrender
