/*
 * Paints tables through draw and drawWithoutFlip and compares pixels with what the painting order
 * should leave: the table colour, then the piles in index order, each with its slot picture under
 * its cards. The screen is filled with Marker before each of these paints, so a place the painter
 * misses keeps a colour that neither the table nor the cards have. The last test draws a single
 * pile on its own, where nothing but the pile's own pixels may change.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "RenderFixture.h"

namespace cardrender {
namespace {

using TableDrawingTest = TableRenderTest;

struct Painter {
    const char* what;
    std::function<void(Table&)> paint;
};

const Painter painters[] = {
    {"draw", [](Table& t) { t.draw(); }},
    {"drawWithoutFlip", [](Table& t) { t.drawWithoutFlip(); }},
};

TEST_F(TableDrawingTest, ATableWithoutPilesIsPlainBackground) {
    for (const Painter& painter : painters) {
        fill(screen, Marker);
        painter.paint(*table);
        // Raw values are stricter than colours, since bits outside the red, green and blue masks
        // count too.
        std::vector<Uint32> raw = rawPixels(screen);
        size_t other = 0;
        for (Uint32 v : raw)
            if (v != TableBackgroundPixel) ++other;
        EXPECT_EQ(other, 0u) << painter.what;
    }
}

// Seven piles that between them show every rule of the painter's order.
void buildScene(Table& t) {
    // 0: a column of two face-up cards.
    t.addPile(Tableau, TableauFlags, 0, GrabFaceUpRest, 3, 100, 100, 0, 16);
    put(t.pile(0), {{3, true}, {9, true}});
    // 1: overlaps the column's second card. Its card is left off the pile's
    // corner so that the slot picture has an uncovered part.
    t.addPile(Foundation, FoundationFlags, 0, GrabTop, 2, 150, 150, 0, 0);
    // Uses append alone, since put would also lay the pile out. The five-pixel shift leaves the
    // slot bare at (151, 151) and keeps the centre of the card's patch off the slot's own patch,
    // so the slot's colour shows through there.
    t.pile(1)->append(oneCard(20, true, 155, 155));
    // 2: holds a card but is not visible.
    t.addPile(Tableau, PileDropTarget | PileSquared, 0, GrabTop, 3, 400, 100, 0, 0);
    put(t.pile(2), {{33, true}});
    // 3 and 4: empty, without and with a slot picture.
    t.addPile(Waste, WasteFlags, 0, GrabTop, 0, 500, 100, 0, 0);
    t.addPile(Foundation, FoundationFlags, 0, GrabTop, 3, 600, 100, 0, 0);
    // 5: one face-down card over slot style 1.
    t.addPile(Stock, StockFlags, 0, GrabRest, 1, 400, 300, 0, 0);
    put(t.pile(5), {{30, false}});
    // 6: face-down cards of any id, fanned sideways.
    t.addPile(Tableau, PileVisible, 0, GrabRest, 0, 550, 300, 20, 0);
    // The cards start at x 550, 570, 590 and 610, so each of the first three keeps a visible strip
    // 20 pixels wide.
    put(t.pile(6), {{0, false}, {51, false}, {60, false}, {44, true}});
}

TEST_F(TableDrawingTest, EveryPointShowsWhatThePainterLeftOnTop) {
    struct Row {
        const char* what;
        int x, y;
        Rgb expected;
    };
    // Slot style n shows cell SheetFirstSlotCell + n - 1, and style 0 shows nothing. The column's
    // cards start at y 100 and 116, so row 115 is the last of the first card's strip. Patches are
    // see-through: where a card and its slot share a corner, both patches coincide and the table
    // colour comes through.
    const Row rows[] = {
        {"table colour", 300, 450, Background},
        {"column's first card", 101, 101, cell(3)},
        {"last row of the first card's strip", 101, 115, cell(3)},
        {"column's second card", 101, 116, cell(9)},
        {"second card's patch shows the first card", patchX(100), patchY(116), cell(3)},
        {"first card's patch lies under the second card", patchX(100), patchY(100), cell(9)},
        {"later pile's slot covers the earlier pile", 151, 151, cell(SheetFirstSlotCell + 1)},
        {"later pile's card covers the earlier pile", 165, 165, cell(20)},
        {"slot shows through the card's patch", patchX(155), patchY(155),
         cell(SheetFirstSlotCell + 1)},
        {"invisible pile with a card", 410, 110, Background},
        {"invisible pile's slot", 470, 190, Background},
        {"empty pile with style 0", 510, 110, Background},
        {"empty pile with style 3", 610, 110, cell(SheetFirstSlotCell + 2)},
        {"empty slot's patch", patchX(600), patchY(100), Background},
        {"face-down card over slot 1", 410, 310, cell(SheetBackCell)},
        {"face-down card's patch, over the slot's patch", patchX(400), patchY(300), Background},
        {"face-down id 0", 551, 301, cell(SheetBackCell)},
        {"face-down id 51", 571, 301, cell(SheetBackCell)},
        {"face-down id 60", 591, 301, cell(SheetBackCell)},
        {"face-up card on top of them", 611, 301, cell(44)},
    };
    buildScene(*table);
    for (const Painter& painter : painters) {
        fill(screen, Marker);
        painter.paint(*table);
        for (const Row& row : rows)
            EXPECT_EQ(pixelAt(screen, row.x, row.y), row.expected)
                << painter.what << ": " << row.what;
        EXPECT_EQ(rawPixel(screen, 300, 450), TableBackgroundPixel) << painter.what;
    }
}

TEST_F(TableDrawingTest, BothFormsPaintTheSamePicture) {
    buildScene(*table);
    fill(screen, Marker);
    table->draw();
    std::vector<Uint32> flipped = rawPixels(screen);
    fill(screen, Marker);
    table->drawWithoutFlip();
    EXPECT_TRUE(rawPixels(screen) == flipped);
}

TEST_F(TableDrawingTest, APileDrawnOnAGivenTargetLeavesTheScreenAlone) {
    addColumn(*table, 10, 10);
    put(table->pile(0), {{12, false}, {24, true}});
    SurfacePtr target = makeSurface(120, 160);
    fill(target.get(), Marker);
    fill(screen, Marker);

    table->pile(0)->draw(target.get());

    // The upper card, at y 10 + 16 = 26, is asked first; its patch is not opaque, so those points
    // fall through to the card below. Outside both cards Marker must survive, because drawing a
    // pile clears no background.
    EXPECT_TRUE(surfaceShows(target.get(), [](int x, int y) {
        if (opaqueAt(x, y, 10, 26)) return cell(24);
        if (opaqueAt(x, y, 10, 10)) return cell(SheetBackCell);
        return Marker;
    }));
    EXPECT_TRUE(surfaceShows(screen, [](int, int) { return Marker; }));

    // Without a target the same pile draws on the table's screen.
    table->pile(0)->draw();
    EXPECT_EQ(pixelAt(screen, 11, 11), cell(SheetBackCell));
    EXPECT_EQ(pixelAt(screen, 11, 30), cell(24));
}

} // namespace
} // namespace cardrender
