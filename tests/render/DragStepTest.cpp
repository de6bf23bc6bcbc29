#include <gtest/gtest.h>

#include <vector>

#include "DragFixture.h"

// The drag image following the pointer.

namespace cardrender {
namespace {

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
    EXPECT_EQ(table->dragRect.w, 73);
    EXPECT_EQ(table->dragRect.h, 129);
    table->drop();
}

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
        ASSERT_FALSE(opaqueAt(row.dirtX, row.dirtY, row.imageX, row.imageY)) << row.what;
        putPixel(screen, row.dirtX, row.dirtY, Marker);

        t.dragTo(400, 400);

        EXPECT_EQ(pixelAt(screen, row.dirtX, row.dirtY),
                  pixelAt(t.savedScreen, row.dirtX, row.dirtY))
            << row.what;
        EXPECT_TRUE(showsImageOverSavedCopy(t)) << row.what;
        t.drop();
    }
}

} // namespace
} // namespace cardrender
