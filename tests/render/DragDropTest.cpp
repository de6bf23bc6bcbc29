/*
 * Takes cards through pick-up, drag and drop on small tables and checks the piles, the drag
 * rectangle and the pixels at each stage. pileAt selects the pile under a point and draw paints
 * the table; beginDrag then moves cards from the selected pile to dragCards, builds dragImage and
 * keeps the table without them in savedScreen. dragTo moves the image and repairs its old place
 * from that copy. drop looks for a pile to take the cards or returns them, while dropOn hands them
 * to a given pile. The tests keep to this order, because each step uses what the one before it
 * left.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "RenderFixture.h"

namespace cardrender {
namespace {

using DragDropTest = TableRenderTest;

// A card's identity, side and position together, so that comparing two lists shows a change of
// order, a turned card or a shifted one.
struct Placed {
    int id;
    bool faceUp;
    int x, y;
    bool operator==(const Placed& o) const {
        return id == o.id && faceUp == o.faceUp && x == o.x && y == o.y;
    }
};

// Copies the values, bottom card first, so the list can serve as a snapshot after the pile has
// changed.
std::vector<Placed> contentsOf(const Pile* p) {
    std::vector<Placed> out;
    for (int i = 0; i < p->size(); ++i) {
        const Card& c = p->cards()[i];
        out.push_back({c.id, c.faceUp, c.x, c.y});
    }
    return out;
}

// For checks where only the order of the cards matters, bottom to top.
std::vector<int> idsOf(const Pile* p) {
    std::vector<int> out;
    for (const Placed& c : contentsOf(p))
        out.push_back(c.id);
    return out;
}

// A column at (35, 137): two face-down cards under three face-up ones, at
// y = 137, 153, 169, 185 and 201.
void addFiveCardColumn(Table& t) {
    // The new column is the table's last pile, which is how the next line finds it. The face-up
    // cards are the jack of suit 0, the ten of suit 3 and the nine of suit 0, a descending run in
    // alternating colours that can be lifted together.
    addColumn(t, 35);
    put(t.pile(t.pileCount() - 1), {{12, false}, {24, false}, {10, true}, {48, true}, {8, true}});
}
// The column starts at 137 and steps by 16, so its fifth card lies at 137 + 4 * 16.
constexpr int FifthCardY = 201;

// A picture drawn into the drag image: the sheet cell and its corner.
struct Layer {
    // The position is relative to the image's top-left corner, not to the screen.
    int cell;
    int x, y;
};

// The layers are listed bottom first, so the search runs from the back. A green pixel of an upper
// card falls through to the card below it, and to elsewhere where no layer is opaque.
Rgb topLayerAt(const std::vector<Layer>& layers, int x, int y, const Rgb& elsewhere) {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (opaqueAt(x, y, it->x, it->y)) return cell(it->cell);
    return elsewhere;
}

// Expects the screen to show the saved copy with the drag image over it at
// dragRect, its green pixels letting the saved copy through.
::testing::AssertionResult showsImageOverSavedCopy(Table& t) {
    std::vector<Rgb> saved = colours(t.savedScreen);
    std::vector<Rgb> image = colours(t.dragImage);
    const int w = t.dragImage->w;
    const int h = t.dragImage->h;
    return surfaceShows(t.screen, [&](int x, int y) {
        int ix = x - t.dragRect.x;
        int iy = y - t.dragRect.y;
        // The range check has to come before the lookup: over most of the screen ix or iy is
        // negative or past the image, and a wrong ix alone could still index a pixel of another
        // row.
        if (ix >= 0 && ix < w && iy >= 0 && iy < h) {
            const Rgb& p = image[static_cast<size_t>(iy) * w + ix];
            if (!(p == Key)) return p;
        }
        return saved[static_cast<size_t>(y) * ScreenWidth + x];
    });
}

// Checks which cards are lifted, the image's size and place, its pixels and its transparency, for
// columns, the waste, a squared pile and a slanted fan.
TEST_F(DragDropTest, APickUpBuildsAGreenKeyedImageOfTheLiftedCards) {
    struct Row {
        const char* what;
        std::function<TablePoint(Table&)> setUp; // builds the piles, selects, returns the press
        int lifted;
        TableRect rect;
        std::vector<Layer> layers;
    };
    // The image just encloses the lifted cards: three column cards give 97 + 2 * 16 = 129 rows,
    // the slanted fan 73 + 2 * 10 = 93 by 97 + 2 * 12 = 121. In the squared pile every fourth card
    // lies 2 right and 1 down of the last, so nine cards take 77 by 99, and the expected layers
    // are the cards at indices 0, 4 and 8.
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
         {{BackCell, 0, 0}, {17, 2, 1}, {21, 4, 2}}},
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
        // beginDrag works on the selected pile, so each setUp must leave one selected.
        ASSERT_NE(t.selected, nullptr) << row.what;
        t.draw();
        ASSERT_TRUE(t.beginDrag(press.x, press.y)) << row.what;

        EXPECT_EQ(t.dragCards.size(), row.lifted) << row.what;
        EXPECT_EQ(t.dragRect.x, row.rect.x) << row.what;
        EXPECT_EQ(t.dragRect.y, row.rect.y) << row.what;
        EXPECT_EQ(t.dragRect.w, row.rect.w) << row.what;
        EXPECT_EQ(t.dragRect.h, row.rect.h) << row.what;
        // The press point is kept because the next dragTo moves the image by the pointer's
        // distance from it.
        EXPECT_EQ(t.lastMouse.x, press.x) << row.what;
        EXPECT_EQ(t.lastMouse.y, press.y) << row.what;
        ASSERT_NE(t.dragImage, nullptr) << row.what;
        EXPECT_EQ(t.dragImage->w, row.rect.w) << row.what;
        EXPECT_EQ(t.dragImage->h, row.rect.h) << row.what;
        // Where no card covers the image it must hold the key colour itself.
        EXPECT_TRUE(surfaceShows(t.dragImage, [&](int x, int y) {
            return topLayerAt(row.layers, x, y, Key);
        })) << row.what;

        // The image's own pixels cannot prove that a colour key is set. Blitted onto another
        // colour, the green ones must let that colour through.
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

// The lifted cards leave the pile and the saved copy, yet the screen must look the same, since the
// image lies exactly where the cards were.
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
    // The lifted top card covers rows 201 to 297. The second card, which stays, ends at row 249,
    // so row 240 of the saved copy still shows its back and row 260 does not.
    EXPECT_EQ(pixelAt(screen, 40, 260), cell(8));
    EXPECT_EQ(pixelAt(table->savedScreen, 40, 240), cell(BackCell));
    // The piles no longer hold the lifted cards at this point, so a new painting of them is what
    // the saved copy must equal.
    EXPECT_TRUE(shows(table->savedScreen, freshPaint(*table)));
    table->drop();
}

// A refused press must leave no trace: no card moved, no image, no new saved copy, and neither the
// pointer nor the drag rectangle set.
TEST_F(DragDropTest, APressThatLiftsNothingChangesNothing) {
    struct Row {
        const char* what;
        std::function<void(Table&)> build;
        // Kept apart from the press, because a pile can be selected at one point and pressed at
        // another, even at one outside its cards, as in the last row.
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
        // Painted over so that any saving of the screen would show, even one that saved an
        // unchanged table.
        fill(t.savedScreen, Marker);
        std::vector<Uint32> screenBefore = rawPixels(screen);
        std::vector<Placed> pileBefore = contentsOf(t.pile(0));

        EXPECT_FALSE(t.beginDrag(row.press.x, row.press.y)) << row.what;

        EXPECT_TRUE(t.dragCards.empty()) << row.what;
        EXPECT_EQ(t.dragImage, nullptr) << row.what;
        EXPECT_TRUE(contentsOf(t.pile(0)) == pileBefore) << row.what;
        EXPECT_TRUE(rawPixels(screen) == screenBefore) << row.what;
        EXPECT_TRUE(surfaceShows(t.savedScreen, [](int, int) { return Marker; })) << row.what;
        // A new table starts with zeros here, so a zero means that the refused press stored
        // nothing.
        EXPECT_EQ(t.lastMouse.x, 0) << row.what;
        EXPECT_EQ(t.dragRect.w, 0) << row.what;
    }
}

// The press at row 158 hits the second card, whose strip runs from 153 to 168. Once card 31 is
// out, 32 moves up from 169 to 153 and 33 from 185 to 169.
TEST_F(DragDropTest, GrabOneLiftsThePressedCardAndTheRestCloseUp) {
    table->addPile(Tableau, PileVisible, 0, GrabOne, 3, 400, 137, 0, 16);
    put(table->pile(0), {{30, true}, {31, true}, {32, true}, {33, true}});
    table->pileAt(401, 158);
    table->draw();

    ASSERT_TRUE(table->beginDrag(401, 158));

    // Fatal, because the next line reads the first element.
    ASSERT_EQ(table->dragCards.size(), 1);
    EXPECT_EQ(table->dragCards[0].id, 31);
    EXPECT_EQ(table->dragRect.x, 400);
    EXPECT_EQ(table->dragRect.y, 153);
    EXPECT_TRUE(
        (contentsOf(table->pile(0)) ==
         std::vector<Placed>{{30, true, 400, 137}, {32, true, 400, 153}, {33, true, 400, 169}}));
    table->drop();
}

// Dropped without having moved, the cards already lie where they belong, so only the pile, the
// image and the list of dragged cards may change.
TEST_F(DragDropTest, CardsDroppedWhereTheyWereGoBackWithoutGlideOrRepaint) {
    struct Row {
        const char* what;
        std::function<void(Table&)> build;
        TablePoint press;
    };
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
        // A copy, as drop may write to dragRect.
        TableRect rectBefore = t.dragRect;
        // A repaint or a glide would paint over this pixel.
        putPixel(screen, 700, 550, Marker);
        // Taken after the marker pixel was set, so the comparison below requires that pixel to
        // survive.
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

// No pile takes the card, so it must return to its old place, and the whole table must be painted
// anew.
TEST_F(DragDropTest, ARefusedCardGlidesBackAndTheTableIsRepainted) {
    addFiveCardColumn(*table);
    // The nine of suit 0 (id 8) does not go on the two of suit 2 (id 27).
    addColumn(*table, 400);
    put(table->pile(1), {{27, true}});
    table->pileAt(40, 251);
    table->draw();
    ASSERT_TRUE(table->beginDrag(40, 251));
    // The image moves as far as the pointer does, so adding 365 to the press takes it from x = 35
    // to 400, onto the second column.
    table->dragTo(40 + 365, 251 + 5);
    ASSERT_EQ(table->dragRect.x, 400);
    // Away from both columns and from the card's path: only a repaint of the whole table removes
    // it, as the last check demands.
    putPixel(screen, 700, 550, Marker);

    table->drop();

    EXPECT_EQ(idsOf(table->pile(0)), (std::vector<int>{12, 24, 10, 48, 8}));
    EXPECT_EQ(idsOf(table->pile(1)), (std::vector<int>{27}));
    // drop leaves dragRect where the glide ended, which is the fifth card's place in the column.
    EXPECT_EQ(table->dragRect.x, 35);
    EXPECT_EQ(table->dragRect.y, FifthCardY);
    EXPECT_EQ(table->dragImage, nullptr);
    EXPECT_TRUE(table->dragCards.empty());
    EXPECT_TRUE(shows(screen, freshPaint(*table)));
}

// At dropX 150 the king covers 23 columns of each pile and pile 1 must win, whichever side it is
// on. At 151 the overlaps are 22 and 24, and the larger one decides even against the lower number.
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
        // The source column starts at row 420, below the dropped king, which ends at row 396, so
        // it cannot be a candidate by overlap.
        addColumn(t, 500, 420);
        put(t.pile(0), {{12, true}});
        addColumn(t, row.firstX, 300);
        addColumn(t, row.secondX, 300);
        ASSERT_NE(t.pileAt(510, 430), nullptr);
        t.draw();
        ASSERT_TRUE(t.beginDrag(510, 430)) << row.what;
        // The press plus the wanted move: the king goes from (500, 420) to (dropX, 300).
        t.dragTo(510 + row.dropX - 500, 430 - 120);
        ASSERT_EQ(t.dragRect.x, row.dropX) << row.what;
        ASSERT_EQ(t.dragRect.y, 300) << row.what;

        t.drop();

        EXPECT_EQ(t.pile(row.receiver)->size(), 1) << row.what;
        // The candidates are piles 1 and 2, so 3 minus one of them is the other.
        EXPECT_EQ(t.pile(3 - row.receiver)->size(), 0) << row.what;
        EXPECT_EQ(t.pile(0)->size(), 0) << row.what;
        EXPECT_EQ(t.dragRect.x, t.pile(row.receiver)->x) << row.what;
        EXPECT_EQ(t.dragRect.y, 300) << row.what;
    }
}

// A squared pile is judged by its top card, not by the whole area it covers. The corner counts at
// x plus width: 233 + 73 = 306 meets the top card's left edge, while 232 + 73 = 305 misses it
// although the image lies over the pile's lower cards.
TEST_F(DragDropTest, OnlyACornerOnTheTopCardLetsASquaredPileTakeTheCard) {
    struct Row {
        const char* what;
        int dropX;
        bool lands;
    };
    // The squared pile at (300, 100) holds 13 cards; its top card lies at
    // (306, 103), while its bottom card's uncovered edge reaches from x = 300.
    const Row rows[] = {
        {"right edge one column short of the top card", 306 - 74, false},
        {"right edge on the top card's left edge", 306 - 73, true},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        addColumn(t, 600, 350);
        put(t.pile(0), {{7, true}});
        t.addPile(Foundation, PileVisible | PileSquared | PileDropTarget, DropAny, GrabTop, 0, 300,
                  100, 0, 0);
        for (int id = 13; id < 26; ++id)
            t.pile(1)->append(oneCard(id, true));
        t.pile(1)->layout();
        // Index 12 is three steps of four cards, so it lies 3 * 2 right and 3 * 1 down of the
        // pile's corner. The drop positions are computed from this, so a different layout has to
        // stop the test.
        ASSERT_EQ(t.pile(1)->cards()[12].x, 306);
        ASSERT_EQ(t.pile(1)->cards()[12].y, 103);

        ASSERT_NE(t.pileAt(610, 360), nullptr);
        t.draw();
        ASSERT_TRUE(t.beginDrag(610, 360)) << row.what;
        // Takes the card from (600, 350) to (dropX, 103), level with the pile's top card, so that
        // only the horizontal position decides.
        t.dragTo(610 + row.dropX - 600, 360 + 103 - 350);
        ASSERT_EQ(t.dragRect.y, 103) << row.what;

        t.drop();

        EXPECT_EQ(t.pile(1)->size(), row.lands ? 14 : 13) << row.what;
        EXPECT_EQ(t.pile(0)->size(), row.lands ? 0 : 1) << row.what;
    }
}

// Compares the whole screen after every step, so a trail left at any earlier place is found.
TEST_F(DragDropTest, DraggingMovesWithThePointerAndRepairsFromTheSavedCopy) {
    addFiveCardColumn(*table);
    table->pileAt(40, 174);
    table->draw();
    ASSERT_TRUE(table->beginDrag(40, 174));
    struct Step {
        int pointerX, pointerY;
        int imageX, imageY;
    };
    // The image keeps the pointer's offset from the grabbed card (5, 5).
    const Step steps[] = {
        {140, 200, 135, 195}, {143, 190, 138, 185}, {143, 190, 138, 185}, {40, 174, 35, 169},
        {400, 500, 395, 495}, {798, 598, 793, 593}, {401, 300, 396, 295},
    };
    for (const Step& s : steps) {
        table->dragTo(s.pointerX, s.pointerY);
        EXPECT_EQ(table->dragRect.x, s.imageX) << "pointer at " << s.pointerX << "," << s.pointerY;
        EXPECT_EQ(table->dragRect.y, s.imageY) << "pointer at " << s.pointerX << "," << s.pointerY;
        EXPECT_EQ(table->lastMouse.x, s.pointerX);
        EXPECT_EQ(table->lastMouse.y, s.pointerY);
        EXPECT_TRUE(showsImageOverSavedCopy(*table))
            << "pointer at " << s.pointerX << "," << s.pointerY;
    }
    // SDL_BlitSurface writes the clipped rectangle back into the one it is given. The size must
    // still be the image's own after the step to the far corner.
    EXPECT_EQ(table->dragRect.w, 73);
    EXPECT_EQ(table->dragRect.h, 129);
    table->drop();
}

// A marker pixel is put on the screen alone, beside the image, and must be gone after the next
// step. This shows how far the repair reaches, which a clean screen would not.
TEST_F(DragDropTest, TheRepairCoversTwoPixelsAroundTheImageAndIsPinnedToTheEdges) {
    struct Row {
        const char* what;
        int imageX, imageY;
        // A pixel the old image did not cover, inside the area the next step
        // must repair: in the two-pixel margin, or, at the left and top edges,
        // beyond the visible part of the image but inside an area of full size
        // that starts at 0.
        int dirtX, dirtY;
    };
    // An image at x = 200 covers columns 200 to 272, so 274 is the outer pixel of its right margin
    // and 198 that of its left one. At x = -30 only columns 0 to 42 show, but the repaired area
    // still has full width from 0, so it includes column 60.
    const Row rows[] = {
        {"margin, right and bottom", 200, 250, 200 + 73 + 1, 250 + 97 + 1},
        {"margin, left and top", 200, 250, 198, 248},
        {"left edge", -30, 150, 60, 160},
        {"top edge", 35, -40, 45, 80},
        {"top-left corner", -30, -40, 60, 80},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        addColumn(t, 35);
        put(t.pile(0), {{8, true}});
        ASSERT_NE(t.pileAt(40, 140), nullptr);
        t.draw();
        ASSERT_TRUE(t.beginDrag(40, 140)) << row.what;
        t.dragTo(40 + row.imageX - 35, 140 + row.imageY - 137);
        ASSERT_EQ(t.dragRect.x, row.imageX) << row.what;
        ASSERT_EQ(t.dragRect.y, row.imageY) << row.what;
        EXPECT_TRUE(showsImageOverSavedCopy(t)) << row.what;
        // The marker must lie beside the image's drawn pixels; otherwise the row would not test
        // the reach of the repair.
        ASSERT_FALSE(opaqueAt(row.dirtX, row.dirtY, row.imageX, row.imageY)) << row.what;
        putPixel(screen, row.dirtX, row.dirtY, Marker);

        // Far enough away that the new image, at (395, 397), covers none of the marked pixels:
        // they can only change through the repair.
        t.dragTo(400, 400);

        EXPECT_EQ(pixelAt(screen, row.dirtX, row.dirtY),
                  pixelAt(t.savedScreen, row.dirtX, row.dirtY))
            << row.what;
        EXPECT_TRUE(showsImageOverSavedCopy(t)) << row.what;
        t.drop();
    }
}

// At dropY 39 the bottom card ends at row 135, above the column, while the image reaches down to
// row 167 and does overlap it; the cards must still go back. At 41 the bottom card reaches row
// 137, the column's first, and all three cards land.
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
        // The lifted jack starts at (35, 169), so this takes it to (400, dropY).
        t.dragTo(40 + 400 - 35, 174 + row.dropY - 169);
        ASSERT_EQ(t.dragRect.x, 400) << row.what;
        ASSERT_EQ(t.dragRect.y, row.dropY) << row.what;

        t.drop();

        // All three lifted cards move or none do: 1 + 3 = 4 on the target and 2 left behind, or 1
        // and 5 as before.
        EXPECT_EQ(t.pile(1)->size(), row.lands ? 4 : 1) << row.what;
        EXPECT_EQ(t.pile(0)->size(), row.lands ? 2 : 5) << row.what;
    }
}

// drop asks the piles; dropOn does not. Each target here would refuse the card, and it must get it
// nonetheless.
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
             put(t.pile(1), {{30, true}});
         }},
    };
    for (const Row& row : rows) {
        TestTable t(screen);
        addColumn(t, 35);
        put(t.pile(0), {{12, false}, {4, true}});
        row.addTarget(t);
        // The target's old size is also the index at which the new card will lie.
        int before = t.pile(1)->size();
        // Makes sure that the row tests what it says: if the pile accepted the card, an ordinary
        // drop would do the same.
        ASSERT_FALSE(t.pile(1)->accepts(oneCard(4, true))) << row.what;
        ASSERT_NE(t.pileAt(40, 160), nullptr);
        t.draw();
        ASSERT_TRUE(t.beginDrag(40, 160)) << row.what;

        t.dropOn(t.pile(1));

        ASSERT_EQ(t.pile(1)->size(), before + 1) << row.what;
        const Card& top = t.pile(1)->cards()[before];
        EXPECT_EQ(top.id, 4) << row.what;
        EXPECT_EQ(idsOf(t.pile(0)), (std::vector<int>{12})) << row.what;
        // The glide ends on the card's place in its new pile, even though the pointer never moved
        // from the press.
        EXPECT_EQ(t.dragRect.x, top.x) << row.what;
        EXPECT_EQ(t.dragRect.y, top.y) << row.what;
        EXPECT_EQ(t.dragImage, nullptr) << row.what;
        EXPECT_TRUE(shows(screen, freshPaint(t))) << row.what;
    }
}

// The grab mode that counts is that of the pile the cards came from. With the target at (300, 300)
// and steps of 16, the glide ends at row 300 + 4 * 16 = 364 for the top card and at 332 for the
// bottom dropped card.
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
        // Besides checking the hit, this call selects the source pile, whose grab mode the drop
        // will go by.
        ASSERT_EQ(t.pileAt(610, 110), t.pile(0)) << row.what;
        // Taken from the pile before the table is drawn, so the cards are handed to pickUp from
        // outside instead of being lifted by a press.
        CardStack handed = t.pile(0)->takeTop(3);
        t.draw();
        // There is no pointer in this pick-up; -1 stands in its place and is stored as it is. The
        // image starts at the place the bottom card had in its pile.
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

// The card comes from the middle but returns to the end of its pile, at row 185 instead of 153.
// Its place has therefore changed even without a drag, so dragRect must end at the new place and
// the table must be repainted.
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
