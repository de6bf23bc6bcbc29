#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "SyntheticSheet.h"
#include "graphics/CardSet.h"
#include "graphics/DeckSheet.h"

// A picture set changed on disk after the game checked it: the cards it can
// no longer give are still drawn, resized from the 800x600 sheet, and the
// player is told once.

namespace cardrender {
namespace {

constexpr int Width = 1920, Height = 1080; // cards of 131 x 175
constexpr int W = 131, H = 175;
constexpr int FirstCell = 5, LaterCell = 17, LastCell = 30;

class ChangedSetTest : public CardRenderTest {
  protected:
    void SetUp() override {
        CardRenderTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
        tableView = TableView::fitting(Width, Height);
        ASSERT_EQ(tableView.pictureSize(CardWidth), W);
        ASSERT_EQ(tableView.pictureSize(CardHeight), H);
    }
    void TearDown() override {
        tableView = TableView();
        CardRenderTest::TearDown();
    }
    // Whether the card drawn at (x, y) shows colour `c` over a band left of
    // its middle, clear of the corners and of the synthetic sheet's keyed
    // patch.
    bool shows(int x, int y, const Rgb& c) {
        for (int dy = H / 4; dy < 3 * H / 4; dy += 7)
            for (int dx = W / 10; dx < W / 3; dx += 5)
                if (!(pixelAt(screen, x + dx, y + dy) == c)) return false;
        return true;
    }
    // Whether the keyed patch of the sheet's cell shows through the card at
    // (x, y): a card resized from the sheet has it, one from the flat set not.
    bool patchClear(int x, int y) {
        return pixelAt(screen, x + (GreenPatchX + GreenPatchSize / 2) * W / CardWidth,
                       y + (GreenPatchY + GreenPatchSize / 2) * H / CardHeight) == Marker;
    }
};

const std::string SetPath = cardSetPath(2);

// What happens to a set on disk under the game.
void cutAfterHeader() { std::filesystem::resize_file(SetPath, SheetSetHeaderBytes); }
void zeroInPlace() {
    const auto size = std::filesystem::file_size(SetPath);
    std::ofstream(SetPath, std::ios::binary | std::ios::in)
        .write(std::string(size, '\0').data(), static_cast<std::streamsize>(size));
}

// A change to the set on disk, and what the game says of it.
struct Row {
    const char* what;
    std::function<void()> damage;
    bool sheetToo; // the 800x600 sheet is gone as well
    const char* said;
};

void writeFlatSet() {
    ASSERT_TRUE(writeLargerSet(SetPath, 2, [](int c, int, int) {
        const Rgb colour = syntheticCellColour(c);
        return Rgba{colour.r, colour.g, colour.b, 255};
    }));
}

TEST_F(ChangedSetTest, ASetChangedBeforeItIsReadGivesWayToTheSheet) {
    const Row rows[] = {
        {"cut short after its header", cutAfterHeader, false,
         "Solvane: gfx/deck_2x.cells is not as long as its cells; its cards are made from "
         "gfx/deck_default.bmp instead\n"},
        {"zeroed in place", zeroInPlace, false,
         "Solvane: gfx/deck_2x.cells is not a picture set; its cards are made from "
         "gfx/deck_default.bmp instead\n"},
        {"cut short, and no sheet either", cutAfterHeader, true,
         "Solvane: gfx/deck_2x.cells is not as long as its cells, and gfx/deck_default.bmp "
         "cannot be opened: No such file or directory; its cards are not drawn\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeFlatSet();
        ASSERT_TRUE(cardSetServes(tableView)) << SDL_GetError();
        row.damage();
        if (row.sheetToo) std::filesystem::remove(DeckSheetPath);
        fill(screen, Marker);
        testing::internal::CaptureStderr();
        const int loaded = loadDeckSheet(screen);
        drawCardFace(20, 20, FirstCell);
        drawCardFace(200, 20, LaterCell);
        drawCardFace(400, 20, LastCell);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(said, row.said);
        if (row.sheetToo) {
            EXPECT_EQ(loaded, -1);
            EXPECT_EQ(deckSheet, nullptr);
            EXPECT_TRUE(surfaceShows(screen, [](int, int) { return Marker; })) << "no card";
        } else {
            EXPECT_EQ(loaded, 0);
            for (auto [x, c] : {std::pair{20, FirstCell}, {200, LaterCell}, {400, LastCell}}) {
                EXPECT_TRUE(shows(x, 20, cell(c))) << "cell " << c;
                EXPECT_TRUE(patchClear(x, 20)) << "cell " << c << " is the sheet's, resized";
            }
        }
        unloadDeckSheet();
        writeSyntheticSheet(DeckSheetPath);
    }
}

// Changed once the pictures are made from it (cut short, zeroed or
// overwritten under the game), the set no longer gives the cards not yet
// made: those are resized from the sheet, read for them only then, and the
// player is told once. A set cut short would raise a bus error where its
// pages are read; the game runs on.
TEST_F(ChangedSetTest, ACardTheSetCannotGiveAnyMoreIsMadeFromTheSheet) {
    const Row rows[] = {
        {"cut short after its header", cutAfterHeader, false,
         "Solvane: gfx/deck_2x.cells cannot be read any more; its cards are made from "
         "gfx/deck_default.bmp instead\n"},
        {"cut short to nothing", [] { std::filesystem::resize_file(SetPath, 0); }, false,
         "Solvane: gfx/deck_2x.cells cannot be read any more; its cards are made from "
         "gfx/deck_default.bmp instead\n"},
        {"zeroed in place", zeroInPlace, false,
         "Solvane: gfx/deck_2x.cells is no longer a picture set; its cards are made from "
         "gfx/deck_default.bmp instead\n"},
        {"cut short, and no sheet either", cutAfterHeader, true,
         "Solvane: gfx/deck_2x.cells cannot be read any more, and gfx/deck_default.bmp cannot "
         "be opened: No such file or directory; its cards are not drawn\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeFlatSet();
        ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
        fill(screen, Marker);
        drawCardFace(20, 20, FirstCell);
        EXPECT_TRUE(shows(20, 20, cell(FirstCell))) << "the card made before the change";

        row.damage();
        if (row.sheetToo) std::filesystem::remove(DeckSheetPath);
        testing::internal::CaptureStderr();
        drawCardFace(200, 20, LaterCell);
        drawCardFace(400, 20, LastCell);
        finishCardPictures();
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(said, row.said);
        EXPECT_TRUE(shows(20, 20, cell(FirstCell))) << "the card made before the change";
        EXPECT_FALSE(patchClear(20, 20)) << "the card made before the change";
        if (row.sheetToo) {
            EXPECT_EQ(pixelAt(screen, 200 + W / 2, 20 + H / 2), Marker) << "a card of nothing";
            EXPECT_EQ(pixelAt(screen, 400 + W / 2, 20 + H / 2), Marker) << "a card of nothing";
        } else {
            for (auto [x, c] : {std::pair{200, LaterCell}, {400, LastCell}}) {
                EXPECT_TRUE(shows(x, 20, cell(c))) << "cell " << c;
                EXPECT_TRUE(patchClear(x, 20)) << "cell " << c << " is the sheet's, resized";
            }
        }
        unloadDeckSheet();
        writeSyntheticSheet(DeckSheetPath);
    }
}

} // namespace
} // namespace cardrender
