#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "SyntheticSheet.h"
#include "graphics/DeckSheet.h"

// A larger picture set changed on disk after the game checked it: the cards
// it can no longer give are still drawn, enlarged from the 800x600 sheet, and
// the player is told once.

namespace cardrender {
namespace {

constexpr int Scale = 2;
constexpr int W = 131, H = 175;
constexpr int FirstCell = 5, LaterCell = 17, LastCell = 30;

class ChangedSetTest : public CardRenderTest {
  protected:
    void SetUp() override {
        CardRenderTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
    }
    void TearDown() override {
        unloadDeckSheet();
        scratch.reset();
        CardRenderTest::TearDown();
    }
    // Whether the card drawn at (x, y) shows cell `c`'s colour over a band
    // left of its middle, clear of the corners and of the synthetic sheet's
    // keyed patch.
    bool showsCell(int x, int y, int c) {
        for (int dy = H / 4; dy < 3 * H / 4; dy += 7)
            for (int dx = W / 10; dx < W / 3; dx += 5)
                if (!(pixelAt(screen, x + dx, y + dy) == cell(c))) return false;
        return true;
    }
    std::unique_ptr<ScratchDirectory> scratch;
};

TEST_F(ChangedSetTest, ACardTheSetCannotGiveIsEnlargedFromTheSheet) {
    struct Row {
        const char* what;
        std::function<void()> damage;
        bool sheetToo; // the 800x600 sheet is gone as well
        const char* said;
    };
    const Row rows[] = {
        {"cut short after its header",
         [] { std::filesystem::resize_file(DeckSheet2xPath, SheetSetHeaderBytes); }, false,
         "Solvane: gfx/deck_2x.cells cannot be read any more; its cards are enlarged from "
         "gfx/deck_default.bmp instead\n"},
        {"zeroed in place",
         [] {
             const auto size = std::filesystem::file_size(DeckSheet2xPath);
             std::ofstream(DeckSheet2xPath, std::ios::binary | std::ios::in)
                 .write(std::string(size, '\0').data(), static_cast<std::streamsize>(size));
         },
         false,
         "Solvane: gfx/deck_2x.cells is no longer a picture set; its cards are enlarged from "
         "gfx/deck_default.bmp instead\n"},
        {"cut short, and no sheet either",
         [] { std::filesystem::resize_file(DeckSheet2xPath, SheetSetHeaderBytes); }, true,
         "Solvane: gfx/deck_2x.cells cannot be read any more, and gfx/deck_default.bmp cannot "
         "be opened: No such file or directory; its cards are not drawn\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(writeLargerSet(DeckSheet2xPath, Scale, [](int c, int, int) {
            const Rgb colour = syntheticCellColour(c);
            return Rgba{colour.r, colour.g, colour.b, 255};
        }));
        LargerCards cards = prepareLargerCards(W, H);
        ASSERT_NE(cards.set, nullptr) << SDL_GetError();
        ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
        useLargerCards(cards);
        fill(screen, Marker);
        drawCardFace(20, 20, FirstCell);
        EXPECT_TRUE(showsCell(20, 20, FirstCell)) << "the card made before the change";

        row.damage();
        if (row.sheetToo) std::filesystem::remove(DeckSheetPath);
        testing::internal::CaptureStderr();
        drawCardFace(200, 20, LaterCell);
        drawCardFace(400, 20, LastCell);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(said, row.said);
        EXPECT_TRUE(showsCell(20, 20, FirstCell)) << "the card made before the change";
        if (row.sheetToo) {
            EXPECT_EQ(pixelAt(screen, 200 + W / 2, 20 + H / 2), Marker) << "a card of nothing";
        } else {
            EXPECT_TRUE(showsCell(200, 20, LaterCell)) << "the first card the set failed";
            EXPECT_TRUE(showsCell(400, 20, LastCell)) << "a later one";
        }
        unloadDeckSheet();
        writeSyntheticSheet(DeckSheetPath);
    }
}

} // namespace
} // namespace cardrender
