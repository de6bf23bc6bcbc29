// Checks the card sheet produced by the build's own generator, as the game will load it.
#include "SyntheticSheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int RanksPerSuit = 13;
constexpr int PipRanks = 10; // ace to ten: court cards wear red in every suit
// The key as an Rgb, so that it compares directly with the pixels read from the sheet.
const Rgb Key{SheetColourKey.r, SheetColourKey.g, SheetColourKey.b};
// The card outline's rounded corners must fit inside this square at each cell corner.
constexpr int CornerSize = 9;
// A card's rim keeps its own colours and the slots are composed over the table colour; anything
// this close to the key would show as a bright green rim.
constexpr double MinEdgeDistanceFromKey = 60.0;

// Straight-line distance between two colours. A pixel 60 away from the key in one channel, or 35
// away in all three (35 times the root of 3 is about 60.6), just clears MinEdgeDistanceFromKey.
double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt(double(a.r - b.r) * (a.r - b.r) + double(a.g - b.g) * (a.g - b.g) +
                     double(a.b - b.b) * (a.b - b.b));
}

// All three limits are strict and must hold together, so white fails on green and blue, and black
// on red: (200, 60, 60) counts, the paler (200, 120, 120) does not.
bool reddish(const Rgb& p) { return p.r > 150 && p.g < 90 && p.b < 90; }

// Both conditions are needed: a pixel near one side alone lies on a straight edge, not in a
// corner. With cards 73 wide, the columns near a side are 0 to 8 and 64 to 72.
bool inCornerSquare(int x, int y) {
    const bool nearSide = x < CornerSize || x >= CardWidth - CornerSize;
    const bool nearEnd = y < CornerSize || y >= CardHeight - CornerSize;
    return nearSide && nearEnd;
}

// The sheet is decoded once for the whole suite into static members, which the tests then only
// read.
class DeckSheetFileTest : public ::testing::Test {
  protected:
    // GoogleTest runs this once, before the suite's first test. A failed load just returns and
    // leaves pixels empty, which SetUp then reports for each test.
    static void SetUpTestSuite() {
        SDL_Surface* surface = SDL_LoadBMP(SOLVANE_BUILT_DECK);
        if (!surface) return;
        width = surface->w;
        height = surface->h;
        bitsPerPixel = surface->format->BitsPerPixel;
        pixels.reserve(static_cast<size_t>(width) * height);
        // Row by row from the top: at() computes its index from this order.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(pixelAt(surface, x, y));
        SDL_FreeSurface(surface);
    }

    // A fatal failure here keeps the test body from running. The sizes are lower bounds so that
    // every read inside a cell stays within pixels; the exact size is left to a test of its own.
    void SetUp() override {
        ASSERT_FALSE(pixels.empty()) << "cannot load " << SOLVANE_BUILT_DECK;
        ASSERT_GE(width, SheetCells * CardWidth);
        ASSERT_GE(height, CardHeight);
    }

    // No bounds check: the caller keeps x below width and y below height. In a sheet 4161 wide,
    // (74, 1) is element 4161 + 74 = 4235.
    static const Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    static const Rgb& inCell(int cell, int x, int y) { return at(cell * CardWidth + x, y); }

    // Stops at the first pixel that passes. The test is a plain function pointer, so a lambda
    // given here cannot capture anything.
    static bool cellHas(int cell, bool (*test)(const Rgb&)) {
        for (int y = 0; y < CardHeight; ++y)
            for (int x = 0; x < CardWidth; ++x)
                if (test(inCell(cell, x, y))) return true;
        return false;
    }

    static std::vector<int> pictureCells() {
        std::vector<int> cells;
        for (int cell = 0; cell < SheetCells; ++cell)
            if (cell != SheetUnusedCell) cells.push_back(cell);
        return cells;
    }

    static inline std::vector<Rgb> pixels;
    static inline int width = 0;
    static inline int height = 0;
    static inline int bitsPerPixel = 0;
};

TEST_F(DeckSheetFileTest, IsOneRowOfFiftySevenCellsInTwentyFourBits) {
    EXPECT_EQ(width, SheetCells * CardWidth);
    EXPECT_EQ(height, CardHeight);
    EXPECT_EQ(bitsPerPixel, 24);
}

// The four outermost pixels must equal the key exactly, since a colour key matches one value and a
// near miss would be drawn. The centre pixel shows that the cell was painted at all.
TEST_F(DeckSheetFileTest, EveryPictureHasKeyedCornersAndAPaintedCentre) {
    const int corners[][2] = {
        {0, 0}, {CardWidth - 1, 0}, {0, CardHeight - 1}, {CardWidth - 1, CardHeight - 1}};
    for (int cell : pictureCells()) {
        for (const auto& c : corners)
            EXPECT_EQ(inCell(cell, c[0], c[1]), Key)
                << "cell " << cell << " corner " << c[0] << "," << c[1];
        EXPECT_FALSE(inCell(cell, CardWidth / 2, CardHeight / 2) == Key) << "cell " << cell;
    }
}

// Only the faces and the back are held to this; the empty slots are not in the list. Holes are
// counted per cell, so a bad cell gives one message instead of one per pixel.
TEST_F(DeckSheetFileTest, CardsAreSolidInsideTheirRoundedCorners) {
    std::vector<int> cards;
    for (int id = 0; id < SheetFaceCells; ++id)
        cards.push_back(id);
    cards.push_back(SheetBackCell);
    for (int cell : cards) {
        int holes = 0;
        for (int y = 0; y < CardHeight; ++y)
            for (int x = 0; x < CardWidth; ++x)
                if (inCell(cell, x, y) == Key && !inCornerSquare(x, y)) ++holes;
        EXPECT_EQ(holes, 0) << "see-through pixels in cell " << cell;
    }
}

TEST_F(DeckSheetFileTest, UnusedCellIsAllKey) {
    // The test is negated: the cell passes when no pixel differs from the key.
    EXPECT_FALSE(cellHas(SheetUnusedCell, [](const Rgb& p) { return !(p == Key); }));
}

TEST_F(DeckSheetFileTest, NoGreenFringeBesideTheKey) {
    const int steps[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Larger than any distance between two colours (at most about 442), so the first edge pixel
    // found replaces it.
    double closest = 1e9;
    int closestX = -1, closestY = -1;
    for (int y = 0; y < CardHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb& p = at(x, y);
            if (p == Key) continue;
            for (const auto& s : steps) {
                const int nx = x + s[0], ny = y + s[1];
                // The bounds come first, because at() must not be asked for a neighbour off the
                // sheet. Neighbours in the next cell do count, as x runs over the whole row.
                if (nx < 0 || nx >= width || ny < 0 || ny >= CardHeight || !(at(nx, ny) == Key))
                    continue;
                if (distance(p, Key) < closest) {
                    closest = distance(p, Key);
                    closestX = x;
                    closestY = y;
                }
            }
        }
    EXPECT_GE(closest, MinEdgeDistanceFromKey) << "at " << closestX << "," << closestY;
}

TEST_F(DeckSheetFileTest, OnlySuitsOneAndThreeAreRed) {
    struct Row {
        int suit;
        bool red;
    };
    const Row rows[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const Row& row : rows) {
        const int ranks = row.red ? RanksPerSuit : PipRanks;
        for (int rank = 0; rank < ranks; ++rank) {
            // Faces lie suit after suit, rank 0 being the ace: suit 3, rank 12 is cell 3 * 13 + 12
            // = 51.
            const int cell = row.suit * RanksPerSuit + rank;
            // Checked both ways: a red suit's card needs at least one reddish pixel, a black one's
            // may have none.
            EXPECT_EQ(cellHas(cell, reddish), row.red)
                << "suit " << row.suit << " rank " << rank + 1;
        }
    }
}

} // namespace
