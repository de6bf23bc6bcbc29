#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/TableView.h"
#include "model/CardTable.h"
#include "model/KlondikePiles.h"

// Where the table lies on screens of every common size and in windows of any
// size, and the pointer mapped back onto it: a press on any pixel of a card's
// picture acts on that card, a press beside it does not.

namespace {

struct Screen {
    int w, h;
    // The table's place and size on it.
    int left, top, width, height;
    // A card's picture.
    int cardWidth, cardHeight;
};

const Screen Screens[] = {
    {800, 600, 0, 0, 800, 600, 73, 97},         // the identity
    {1024, 600, 112, 0, 800, 600, 73, 97},      // s = 1, felt beside it
    {1366, 768, 171, 0, 1024, 768, 93, 124},    // s = 1.28
    {1920, 1080, 240, 0, 1440, 1080, 131, 175}, // s = 1.8
    {2560, 1440, 320, 0, 1920, 1440, 175, 233}, // s = 2.4
    {3840, 2160, 480, 0, 2880, 2160, 263, 349}, // s = 3.6
    {1280, 1024, 0, 32, 1280, 960, 117, 155},   // s = 1.6, bars above and below
    // Windows.
    {1080, 810, 0, 0, 1080, 810, 99, 131},  // s = 1.35, as F11 opens it on 1920x1080
    {1001, 777, 0, 13, 1001, 751, 91, 121}, // s = 1001 / 800
    {640, 480, 0, 0, 640, 480, 58, 78},     // s = 0.8
    {400, 300, 0, 0, 400, 300, 37, 49},     // s = 0.5, the smallest
    {523, 300, 61, 0, 400, 300, 37, 49},    // s = 0.5, felt beside it
};

bool smallerThanTheTable(const TableView& view) {
    return view.scaleNumerator() < view.scaleDenominator();
}

std::string named(const Screen& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

TEST(TableView, TheTableIsScaledToFitAndCentred) {
    for (const Screen& s : Screens) {
        const TableView view = TableView::fitting(s.w, s.h);
        const SDL_Rect area = view.tableArea();
        EXPECT_EQ(view.screenWidth(), s.w) << named(s);
        EXPECT_EQ(view.screenHeight(), s.h) << named(s);
        EXPECT_EQ(area.x, s.left) << named(s);
        EXPECT_EQ(area.y, s.top) << named(s);
        EXPECT_EQ(area.w, s.width) << named(s);
        EXPECT_EQ(area.h, s.height) << named(s);
        EXPECT_EQ(view.pictureSize(CardWidth), s.cardWidth) << named(s);
        EXPECT_EQ(view.pictureSize(CardHeight), s.cardHeight) << named(s);
        EXPECT_EQ(view.scaled(), s.width != 800 || s.height != 600) << named(s);
    }
}

// The two ways of the mapping undo each other, for every point of the table
// and past its edges (a dragged card may hang past them).
TEST(TableView, EachPointsFirstPixelShowsThatPointAndThePixelBeforeItThePointBefore) {
    for (const Screen& s : Screens) {
        const TableView view = TableView::fitting(s.w, s.h);
        if (smallerThanTheTable(view)) continue;
        for (int t = -100; t <= TableWidth + 100; ++t) {
            ASSERT_EQ(view.tableX(view.screenX(t)), t) << named(s) << " x " << t;
            ASSERT_EQ(view.tableX(view.screenX(t) - 1), t - 1) << named(s) << " x " << t;
        }
        for (int t = -100; t <= TableHeight + 100; ++t) {
            ASSERT_EQ(view.tableY(view.screenY(t)), t) << named(s) << " y " << t;
            ASSERT_EQ(view.tableY(view.screenY(t) - 1), t - 1) << named(s) << " y " << t;
        }
    }
}

// Smaller than the table, several points share a pixel: each pixel shows a
// point whose first pixel it is, and the points it shows only grow with it.
TEST(TableView, InAWindowSmallerThanTheTableEachPixelShowsAPointThatStartsThere) {
    for (const Screen& s : Screens) {
        const TableView view = TableView::fitting(s.w, s.h);
        if (!smallerThanTheTable(view)) continue;
        for (int p = -50; p <= s.w + 50; ++p) {
            ASSERT_EQ(view.screenX(view.tableX(p)), p) << named(s) << " x " << p;
            ASSERT_LT(view.tableX(p - 1), view.tableX(p)) << named(s) << " x " << p;
        }
        for (int p = -50; p <= s.h + 50; ++p) {
            ASSERT_EQ(view.screenY(view.tableY(p)), p) << named(s) << " y " << p;
            ASSERT_LT(view.tableY(p - 1), view.tableY(p)) << named(s) << " y " << p;
        }
    }
}

// The pointer in the bars left of and above the table acts on the table's
// first point, and everywhere else on the point its pixel shows.
TEST(TableView, ThePointerIsMappedOntoTheTableAndClampedAtItsStart) {
    for (const Screen& s : Screens) {
        const TableView view = TableView::fitting(s.w, s.h);
        const SDL_Rect table = view.tableArea();
        const int left = table.x, top = table.y, middleY = top + table.h / 2;
        for (int p : {0, left - 1, left, left + table.w / 2, s.w - 1}) {
            const TablePoint point = view.pointerPoint(p, middleY);
            EXPECT_EQ(point.x, p < left ? 0 : view.tableX(p)) << named(s) << " x " << p;
            EXPECT_EQ(point.y, view.tableY(middleY)) << named(s);
        }
        for (int p : {0, top - 1, top, s.h - 1}) {
            const TablePoint point = view.pointerPoint(left, p);
            EXPECT_EQ(point.y, p < top ? 0 : view.tableY(p)) << named(s) << " y " << p;
        }
    }
}

// A picture of its own (the drag image) places its cards where the screen
// would: at the same distances from its corner as on the screen, on both
// axes. The corners' two coordinates differ by lengths that are no whole
// number of pixels, so that a corner falls between pixels on one axis where
// it does not on the other, and x taken for y shows.
TEST(TableView, APictureOfItsOwnPlacesPointsAsTheScreenDoes) {
    struct Corner {
        int x, y;
    };
    const Corner corners[] = {{-7, 93}, {0, 3}, {35, 137}, {37, 201}, {689, 11}, {3, -7}};
    for (const Screen& s : Screens) {
        const TableView view = TableView::fitting(s.w, s.h);
        for (const Corner& c : corners) {
            const TableView picture = view.from(c.x, c.y);
            EXPECT_EQ(picture.screenX(0), 0) << named(s);
            EXPECT_EQ(picture.screenY(0), 0) << named(s);
            // Every distance a run of cards spans.
            for (int offset = 1; offset <= CardHeight + 12 * ColumnFanStep; ++offset) {
                ASSERT_EQ(picture.screenX(offset), view.screenX(c.x + offset) - view.screenX(c.x))
                    << named(s) << " corner (" << c.x << ", " << c.y << ") x offset " << offset;
                ASSERT_EQ(picture.screenY(offset), view.screenY(c.y + offset) - view.screenY(c.y))
                    << named(s) << " corner (" << c.x << ", " << c.y << ") y offset " << offset;
            }
        }
    }
}

// Every pixel on a card's picture, and none beside it, is taken by that
// card: on the pixels of its four edges, and just outside them, for every
// pile of a dealt table's top row and every column's first card.
TEST(TableView, APointerOnACardsPictureHitsThatCardAndBesideItNothing) {
    CardTable table;
    addKlondikePiles(table);
    for (int pile = 0; pile < table.pileCount(); ++pile) {
        table.pile(pile)->cards().push(Card(pile));
        table.pile(pile)->layout();
    }
    for (const Screen& s : Screens) {
        const TableView view = TableView::fitting(s.w, s.h);
        const int w = view.pictureSize(CardWidth), h = view.pictureSize(CardHeight);
        for (int pile = 0; pile < table.pileCount(); ++pile) {
            const Card& card = table.pile(pile)->cards()[0];
            const int left = view.screenX(card.x), top = view.screenY(card.y);
            const int middleX = left + w / 2, middleY = top + h / 2;
            struct Point {
                const char* where;
                int x, y;
                bool hits;
            };
            const Point points[] = {
                {"left edge", left, middleY, true},
                {"right edge", left + w - 1, middleY, true},
                {"top edge", middleX, top, true},
                {"bottom edge", middleX, top + h - 1, true},
                {"top-left corner", left, top, true},
                {"bottom-right corner", left + w - 1, top + h - 1, true},
                {"left of it", left - 1, middleY, false},
                {"above it", middleX, top - 1, false},
            };
            for (const Point& p : points) {
                const Pile* hit = table.pileAt(view.tableX(p.x), view.tableY(p.y));
                EXPECT_EQ(hit == table.pile(pile), p.hits)
                    << named(s) << ", pile " << pile << ", " << p.where << " (" << p.x << ", "
                    << p.y << ")";
            }
        }
    }
}

} // namespace
