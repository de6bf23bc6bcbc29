#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "graphics/CardSet.h"
#include "graphics/TableView.h"

// The drag image on a screen where the table is drawn larger than its points:
// at s = 1.8 (1920x1080) a card's corner falls between pixels at four of every
// five points, and a card's picture (175 pixels high) may reach a pixel past
// the 97 points it covers. Picked up and shown where it lay, the image must
// leave the screen exactly as the table drawn normally shows the same cards.

namespace cardrender {
namespace {

constexpr int Width = 1920, Height = 1080;

class ScaledDragImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unloadDeckSheet();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(Width, Height, 32, 0);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        testSeams.framePacing = false;
        scratch = std::make_unique<ScratchDirectory>();
        view = TableView::fitting(Width, Height);
        ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(2), 2));
        tableView = view;
        ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
        ASSERT_EQ(deckSheet->w, SheetLargeColumns * view.pictureSize(CardWidth));
    }

    void TearDown() override {
        tableView = TableView();
        unloadDeckSheet();
        scratch.reset();
        SDL_Quit();
    }

    SDL_Surface* screen = nullptr;
    TableView view;
    std::unique_ptr<ScratchDirectory> scratch;
    SeamsScope seams;
};

// A column at (36, 136) of four face-up cards, at y = 136, 152, 168 and 184
// (screen rows 244.8, 273.6, 302.4, 331.2). A press on the second card lifts
// the last three: the run's corner (36, 152) and the press point fall
// between pixels differently, so an image placed from the press point puts
// the cards a pixel off; and the last card's picture reaches one row below
// the run's 129 points.
TEST_F(ScaledDragImageTest, APickedUpRunShowsWhatTheTableShows) {
    struct Press {
        const char* what;
        int x, y;
    };
    const Press presses[] = {
        {"on a point that starts on a pixel", 36 + 30, 152 + 10},
        {"on a point between pixels", 36 + 31, 152 + 7},
    };
    for (const Press& p : presses) {
        TestTable table(screen);
        addColumn(table, 36, 136);
        put(table.pile(0), {{12, true}, {24, true}, {10, true}, {48, true}});
        const std::vector<Rgb> normal = freshPaint(table);
        ASSERT_NE(table.pileAt(p.x, p.y), nullptr) << p.what;
        ASSERT_TRUE(table.beginDrag(p.x, p.y)) << p.what;
        ASSERT_EQ(table.dragCards.size(), 3) << p.what;
        EXPECT_TRUE(shows(screen, normal)) << p.what << ": the pick-up itself";
        // The image shown where the cards lay, over the table without them.
        table.dragTo(p.x, p.y);
        EXPECT_TRUE(shows(screen, normal)) << p.what << ": the drag image";
        table.drop();
    }
}

} // namespace
} // namespace cardrender
