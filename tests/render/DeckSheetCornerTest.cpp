// The generated card sheet, drawn as the game draws it, card over card: the
// rounded corners of the top card must show the card beneath, never a trace of
// the table's green.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "RenderFixture.h"

namespace cardrender {
namespace {

constexpr int CardCount = 52;
// The rounded corners of every card lie inside this square at each corner.
constexpr int CornerSize = 9;
// The table's colour has green 96 above the mean of its red and blue; the
// grey outline, the white face and the red back of a card have none. A corner
// pixel a fifth made of the table colour stands out this far.
constexpr int TableTintMargin = 20;
constexpr int Room = 260;
constexpr int LowerX = 93;
constexpr int LowerY = 80;

bool tableTinted(const Rgb& c) { return c.g - (c.r + c.b) / 2 >= TableTintMargin; }

int drawCell(int cell, int x, int y, SDL_Surface* target) {
    return cell == SheetBackCell ? drawCardBack(x, y, target) : drawCardFace(x, y, cell, target);
}

class DeckSheetCornerTest : public CardRenderTest {
  protected:
    void SetUp() override {
        CardRenderTest::SetUp();
        if (HasFatalFailure()) return;
        scratch = std::make_unique<ScratchDirectory>(false);
        std::filesystem::copy_file(SOLVANE_BUILT_DECK, "gfx/deck_default.bmp");
        ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
    }
};

TEST_F(DeckSheetCornerTest, CardCornersOverAnotherCardShowNoTableColour) {
    struct Placement {
        const char* what;
        int dx, dy;
    };
    // A column's fan, and offsets that put each corner of the top card in
    // turn over the middle of the card beneath, as a drag or the cascade may.
    const Placement placements[] = {{"fanned in a column", 0, 16},
                                    {"down and right", 30, 40},
                                    {"down and left", -30, 40},
                                    {"up and right", 30, -40},
                                    {"up and left", -30, -40}};
    std::vector<int> cells;
    for (int id = 0; id < CardCount; ++id)
        cells.push_back(id);
    cells.push_back(SheetBackCell);

    for (int lower : {SheetBackCell, 0}) {
        int tinted = 0;
        std::ostringstream first;
        for (int top : cells)
            for (const Placement& p : placements) {
                SurfacePtr target = makeSurface(Room, Room);
                fill(target.get(), Background);
                const Uint32 table =
                    SDL_MapRGB(target->format, Background.r, Background.g, Background.b);
                ASSERT_EQ(drawCell(lower, LowerX, LowerY, target.get()), 0);
                const std::vector<Uint32> beneath = rawPixels(target.get());
                const int x = LowerX + p.dx, y = LowerY + p.dy;
                ASSERT_EQ(drawCell(top, x, y, target.get()), 0);
                const std::vector<Uint32> drawn = rawPixels(target.get());
                for (int py = y; py < y + CardHeight; ++py)
                    for (int px = x; px < x + CardWidth; ++px) {
                        const bool nearSide =
                            px < x + CornerSize || px >= x + CardWidth - CornerSize;
                        const bool nearEnd =
                            py < y + CornerSize || py >= y + CardHeight - CornerSize;
                        if (!nearSide || !nearEnd) continue;
                        const size_t at = static_cast<size_t>(py) * Room + px;
                        // Over bare table, or where the top card lets the lower one show.
                        if (beneath[at] == table || drawn[at] == beneath[at]) continue;
                        Uint8 r, g, b;
                        SDL_GetRGB(drawn[at], target->format, &r, &g, &b);
                        const Rgb colour{r, g, b};
                        if (!tableTinted(colour)) continue;
                        if (tinted++ == 0)
                            first << "card " << top << " " << p.what << " at corner pixel ("
                                  << px - x << "," << py - y << ") is " << colour;
                    }
            }
        EXPECT_EQ(tinted, 0) << "over cell " << lower << ": " << first.str();
    }
}

} // namespace
} // namespace cardrender
