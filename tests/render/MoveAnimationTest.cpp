#include <gtest/gtest.h>

#include <SDL.h>

#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "ShownPictures.h"
#include "graphics/MoveAnimation.h"

namespace cardrender {
namespace {

struct Glide {
    int from, to;
    std::vector<int> frames;
};

// The ten frame positions of a glide along one axis, each frame starting where
// the one before it ended.
const Glide glides[] = {
    {0, 100, {0, 10, 28, 50, 70, 85, 94, 98, 100, 100}},
    {138, 35, {138, 128, 109, 87, 66, 51, 41, 37, 35, 35}},
    {100, 101, {100, 100, 100, 100, 100, 101, 101, 101, 101, 101}},
    // In double precision this one would read 15, 13, 10, 7, 4, 2, 1, 0, 0, 0.
    {15, 0, {15, 14, 11, 8, 5, 3, 1, 0, 0, 0}},
    {240, 240, {240, 240, 240, 240, 240, 240, 240, 240, 240, 240}},
};

TEST(MoveInterpolation, EachFrameCoversItsFractionOfWhatRemains) {
    const int count = static_cast<int>(std::size(glides));
    for (int i = 0; i < count; ++i) {
        // The y axis runs the next row, so the axes are seen to be independent.
        const Glide& gx = glides[i];
        const Glide& gy = glides[(i + 1) % count];
        std::vector<int> xs, ys;
        int x = gx.from, y = gy.from;
        for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
            interpolatePoint(x, y, gx.to, gy.to, t, &x, &y);
            xs.push_back(x);
            ys.push_back(y);
        }
        EXPECT_EQ(xs, gx.frames) << gx.from << " to " << gx.to;
        EXPECT_EQ(ys, gy.frames) << gy.from << " to " << gy.to;
    }
}

TEST(MoveInterpolation, RoundsByAddingAHalfAndTruncating) {
    struct Row {
        const char* what;
        int from, to;
        float t;
        int expected;
    };
    const Row rows[] = {
        {"start", 20, 90, 0.0f, 20},
        {"end", 20, 90, 1.0f, 90},
        {"exact middle", 0, 100, 0.5f, 50},
        {"half goes up", 0, 1, 0.5f, 1},
        {"one and a half goes up", 0, 3, 0.5f, 2},
        {"backwards, half goes up", 10, 0, 0.25f, 8},
        {"below a half goes down", 0, 10, 0.14f, 1},
        {"negative coordinates truncate toward zero", -10, -10, 0.0f, -9},
        // -5 x 0.1f rounds to -0.5 in single precision; in double it stays
        // just below, and the sum would truncate to 4.
        {"product in single precision", 5, 0, 0.1f, 5},
    };
    for (const Row& row : rows) {
        int x = 0, y = 0;
        interpolatePoint(row.from, 7, row.to, 7, row.t, &x, &y);
        EXPECT_EQ(x, row.expected) << row.what;
        EXPECT_EQ(y, 7) << row.what;
    }
}

using MoveAnimationTest = TableRenderTest;

TEST_F(MoveAnimationTest, AGlideRunsTenFramesThenRepaintsAndReleasesTheImage) {
    // Off the screen the glide's last frame does not quite arrive: after ten
    // frames 0.9 x 0.8 x ... x 0.1 of the distance, 0.73 of 2000 pixels, is
    // left; nine frames would leave 7.3 and eleven would arrive. Truncation
    // toward zero makes the negative direction stop one pixel further short.
    struct Row {
        int from, to, reached;
    };
    const Row rows[] = {
        {-1000, 1000, 999}, {1000, -1000, -998}, {0, 100, 100}, {138, 35, 35}, {300, 301, 301},
    };
    for (const Row& row : rows) {
        SurfacePtr image = makeSurface(73, 97);
        fill(image.get(), cell(5));
        fill(table->savedScreen, Marker);
        fill(screen, Marker);
        TableRect rect = {row.from, row.from, 73, 97};

        // The glide owns the image it is given and releases it.
        table->animateMove(rect, {row.to, row.to}, table->savedScreen, image.release());

        EXPECT_EQ(rect.x, row.reached) << row.from << " to " << row.to;
        EXPECT_EQ(rect.y, row.reached) << row.from << " to " << row.to;
        EXPECT_EQ(table->dragImage, nullptr);
        std::vector<Uint32> raw = rawPixels(screen);
        size_t other = 0;
        for (Uint32 v : raw)
            if (v != TableBackgroundPixel) ++other;
        EXPECT_EQ(other, 0u) << "the table without piles is all background";
    }
}

TEST_F(MoveAnimationTest, EachFrameOfAGlideReachesTheDisplayOnItsOwn) {
    // Frame pacing is off here: even frames that follow each other at once are
    // each shown, not merged into the next present.
    const std::vector<int> frames = glides[0].frames;
    SurfacePtr image = makeSurface(73, 97);
    fill(image.get(), cell(5));
    fill(table->savedScreen, Marker);
    fill(screen, Marker);
    SDL_Flip(screen);
    ShownPictures shown;
    TableRect rect = {frames.front(), frames.front(), 73, 97};

    table->animateMove(rect, {frames.back(), frames.back()}, table->savedScreen, image.release());

    std::vector<SurfacePtr> pictures = shown.take();
    ASSERT_EQ(pictures.size(), frames.size() + 1) << "ten frames, then the full repaint";
    for (size_t k = 0; k < frames.size(); ++k) {
        const int at = frames[k];
        EXPECT_TRUE(surfaceShows(pictures[k].get(),
                                 [&](int x, int y) {
                                     return x >= at && x < at + 73 && y >= at && y < at + 97
                                                ? cell(5)
                                                : Marker;
                                 }))
            << "frame " << k + 1 << ", the image at " << at;
    }
    EXPECT_TRUE(surfaceShows(pictures.back().get(), [](int, int) { return Background; }));
}

TEST_F(MoveAnimationTest, AOnePixelMoveStillEndsInAFullRepaint) {
    addColumn(*table, 35);
    put(table->pile(0), {{12, false}, {24, true}});
    ASSERT_NE(table->pileAt(40, 160), nullptr);
    table->draw();
    ASSERT_TRUE(table->beginDrag(40, 160));
    table->dragTo(41, 160);
    ASSERT_EQ(table->dragRect.x, 36);
    putPixel(screen, 700, 550, Marker);

    table->drop();

    EXPECT_EQ(table->dragRect.x, 35);
    EXPECT_EQ(table->dragRect.y, 153);
    EXPECT_EQ(table->dragImage, nullptr);
    EXPECT_EQ(pixelAt(screen, 700, 550), Background);
    EXPECT_TRUE(shows(screen, freshPaint(*table)));

    // The next pick-up makes an image of its own.
    ASSERT_TRUE(table->beginDrag(40, 160));
    ASSERT_NE(table->dragImage, nullptr);
    EXPECT_EQ(table->dragImage->w, 73);
    EXPECT_EQ(table->dragImage->h, 97);
    EXPECT_EQ(pixelAt(table->dragImage, 1, 1), cell(24));
    table->drop();
    EXPECT_EQ(table->dragImage, nullptr);
}

} // namespace
} // namespace cardrender
