/*
 * Drives Table::beginDrag with presses on several kinds of pile and checks which cards leave the
 * pile, the image built for them, the saved copy of the table and the screen itself. A pile is
 * first selected, mostly through pileAt, which sets the table's selected pile as a side effect;
 * then the table is drawn, and then beginDrag takes the press. After a successful pick-up, drop
 * comes last because it releases the drag image. Tests that run a list of cases give each one a
 * fresh TestTable, so no drag state carries over, though the cases share one screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "DragFixture.h"

// What a pick-up lifts, and the picture it prepares.

namespace cardrender {
namespace {

TEST_F(DragDropTest, APickUpBuildsAGreenKeyedImageOfTheLiftedCards) {
    struct Row {
        const char* what;
        std::function<TablePoint(Table&)> setUp; // builds the piles, selects, returns the press
        int lifted;
        // Where the lifted cards lie on the table: one 73x97 card, grown by the distance from the
        // first lifted card to the last. Three cards fanned 16 down give a height of 97 + 2 * 16 =
        // 129; a fan of 10 right and 12 down gives 93 by 121.
        TableRect rect;
        // Bottom card first, each as a sheet cell and its offset from the corner of rect. Cards
        // sharing an offset cover the same pixels, so just the topmost is listed: in the squared
        // pile of nine, 14 to 17 lie at (2, 1) and 18 to 21 at (4, 2), which leaves 17 and 21 to
        // see.
        std::vector<Layer> layers;
    };
    const Row rows[] = {
        {"top three of a column",
         [](Table& t) {
             addFiveCardColumn(t);
             t.pileAt(40, 174);
             return TablePoint{40, 174};
         },
         3,
         {35, 169, 73, 129},
         {{10, 0, 0}, {48, 0, 16}, {8, 0, 32}}},
        {"top card of a column",
         [](Table& t) {
             addFiveCardColumn(t);
             t.pileAt(40, 251);
             return TablePoint{40, 251};
         },
         1,
         {35, FifthCardY, 73, 97},
         {{8, 0, 0}}},
        {"top card of the waste",
         [](Table& t) {
             addWaste(t);
             put(t.pile(0), {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}});
             t.pileAt(150, 50);
             return TablePoint{150, 50};
         },
         1,
         {140, 11, 73, 97},
         {{4, 0, 0}}},
        {"a whole squared pile, bottom card face down",
         [](Table& t) {
             addStock(t);
             put(t.pile(0), {{13, false},
                             {14, true},
                             {15, true},
                             {16, true},
                             {17, true},
                             {18, true},
                             {19, true},
                             {20, true},
                             {21, true}});
             // Only the uncovered corner of the bottom card is under (35, 10); a
             // squared pile answers hit tests for its top card alone, so the
             // selection is made directly.
             t.selected = t.pile(0);
             return TablePoint{35, 10};
         },
         9,
         {35, 10, 77, 99},
         {{SheetBackCell, 0, 0}, {17, 2, 1}, {21, 4, 2}}},
        {"a fan going right and down",
         [](Table& t) {
             t.addPile(Tableau, PileVisible, 0, GrabRest, 0, 200, 300, 10, 12);
             put(t.pile(0), {{5, true}, {6, true}, {7, true}});
             t.pileAt(201, 301);
             return TablePoint{201, 301};
         },
         3,
         {200, 300, 93, 121},
         {{5, 0, 0}, {6, 10, 12}, {7, 20, 24}}},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        TablePoint press = row.setUp(t);
        ASSERT_NE(t.selected, nullptr) << row.what;
        t.draw();
        ASSERT_TRUE(t.beginDrag(press.x, press.y)) << row.what;

        EXPECT_EQ(t.dragCards.size(), row.lifted) << row.what;
        EXPECT_EQ(t.dragRect.x, row.rect.x) << row.what;
        EXPECT_EQ(t.dragRect.y, row.rect.y) << row.what;
        EXPECT_EQ(t.dragRect.w, row.rect.w) << row.what;
        EXPECT_EQ(t.dragRect.h, row.rect.h) << row.what;
        EXPECT_EQ(t.lastMouse.x, press.x) << row.what;
        EXPECT_EQ(t.lastMouse.y, press.y) << row.what;
        ASSERT_NE(t.dragImage, nullptr) << row.what;
        EXPECT_EQ(t.dragImage->w, row.rect.w) << row.what;
        EXPECT_EQ(t.dragImage->h, row.rect.h) << row.what;
        EXPECT_TRUE(surfaceShows(t.dragImage, [&](int x, int y) {
            return topLayerAt(row.layers, x, y, Key);
        })) << row.what;

        // The comparison above would pass even if the image had no colour key set. Blitting over
        // Marker tells the difference: keyed pixels are skipped, so Marker stays visible there.
        SurfacePtr under = makeSurface(row.rect.w, row.rect.h);
        fill(under.get(), Marker);
        SDL_BlitSurface(t.dragImage, nullptr, under.get(), nullptr);
        EXPECT_TRUE(surfaceShows(
            under.get(), [&](int x, int y) { return topLayerAt(row.layers, x, y, Marker); }))
            << row.what << ": green must be the image's colour key";

        t.drop();
        EXPECT_EQ(t.dragImage, nullptr) << row.what;
    }
}

TEST_F(DragDropTest, APickUpShowsNoChangeButSavesTheTableWithoutTheLiftedCards) {
    addFiveCardColumn(*table);
    table->pileAt(40, 174);
    table->draw();
    std::vector<Uint32> before = rawPixels(screen);

    ASSERT_TRUE(table->beginDrag(40, 174));

    EXPECT_TRUE(rawPixels(screen) == before);
    EXPECT_EQ(idsOf(table->pile(0)), (std::vector<int>{12, 24}));
    // Below the second card the column's slot has ended too: the saved copy
    // shows the table there, the screen the lifted top card.
    EXPECT_EQ(pixelAt(table->savedScreen, 40, 260), Background);
    EXPECT_EQ(pixelAt(screen, 40, 260), cell(8));
    EXPECT_EQ(pixelAt(table->savedScreen, 40, 240), cell(SheetBackCell));
    // freshPaint repaints the table as it stands, with two cards left, and then puts the screen
    // back, so the lifted cards are still shown afterwards.
    EXPECT_TRUE(shows(table->savedScreen, freshPaint(*table)));
    table->drop();
}

TEST_F(DragDropTest, APressThatLiftsNothingChangesNothing) {
    struct Row {
        const char* what;
        std::function<void(Table&)> build;
        // Where the pile is selected, which may differ from the press so that beginDrag gets a
        // selected pile whose liftable cards the press misses. The waste is selected at (150, 50),
        // but (138, 10) lies left of and above its top card, whose corner is (140, 11).
        TablePoint select;
        TablePoint press;
    };
    const Row rows[] = {
        {"face-down column card", [](Table& t) { addFiveCardColumn(t); }, {40, 140}, {40, 140}},
        {"face-down card under face-up ones, pressed on its strip",
         [](Table& t) { addFiveCardColumn(t); },
         {40, 160},
         {40, 160}},
        {"waste card below the top",
         [](Table& t) {
             addWaste(t);
             put(t.pile(0), {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}});
         },
         {150, 50},
         {138, 10}},
        {"empty column", [](Table& t) { addColumn(t, 35); }, {40, 140}, {40, 140}},
        {"point on none of the pile's cards",
         [](Table& t) { addFiveCardColumn(t); },
         {40, 140},
         {300, 500}},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        row.build(t);
        ASSERT_NE(t.pileAt(row.select.x, row.select.y), nullptr) << row.what;
        t.draw();
        // Overwriting the saved copy after the draw means that even saving an identical picture
        // would be noticed.
        fill(t.savedScreen, Marker);
        std::vector<Uint32> screenBefore = rawPixels(screen);
        std::vector<Placed> pileBefore = contentsOf(t.pile(0));

        EXPECT_FALSE(t.beginDrag(row.press.x, row.press.y)) << row.what;

        EXPECT_TRUE(t.dragCards.empty()) << row.what;
        EXPECT_EQ(t.dragImage, nullptr) << row.what;
        EXPECT_TRUE(contentsOf(t.pile(0)) == pileBefore) << row.what;
        EXPECT_TRUE(rawPixels(screen) == screenBefore) << row.what;
        EXPECT_TRUE(surfaceShows(t.savedScreen, [](int, int) { return Marker; })) << row.what;
        // A fresh table has zeros here and no press in the list has x 0, so a recorded press or
        // rectangle would show.
        EXPECT_EQ(t.lastMouse.x, 0) << row.what;
        EXPECT_EQ(t.dragRect.w, 0) << row.what;
    }
}

TEST_F(DragDropTest, GrabOneLiftsThePressedCardAndTheRestCloseUp) {
    table->addPile(Tableau, PileVisible, 0, GrabOne, 3, 400, 137, 0, 16);
    put(table->pile(0), {{30, true}, {31, true}, {32, true}, {33, true}});
    // The cards lie at y 137, 153, 169 and 185, so y 158 falls on the strip of the second one, 31.
    // Once it is out, 32 moves from 169 to 153 and 33 from 185 to 169, while the drag rectangle
    // keeps the place where 31 lay.
    table->pileAt(401, 158);
    table->draw();

    ASSERT_TRUE(table->beginDrag(401, 158));

    ASSERT_EQ(table->dragCards.size(), 1);
    EXPECT_EQ(table->dragCards[0].id, 31);
    EXPECT_EQ(table->dragRect.x, 400);
    EXPECT_EQ(table->dragRect.y, 153);
    EXPECT_TRUE(
        (contentsOf(table->pile(0)) ==
         std::vector<Placed>{{30, true, 400, 137}, {32, true, 400, 153}, {33, true, 400, 169}}));
    table->drop();
}

} // namespace
} // namespace cardrender
