#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "RenderFixture.h"
#include "SyntheticSheet.h"
#include "graphics/DeckSheet.h"
#include "graphics/SheetKeying.h"

// The card pictures of a larger screen: reduced from a larger picture set,
// area by area, and cut as the 800x600 sheet is cut; and what a missing or
// damaged set gives.

namespace cardrender {
namespace {

constexpr int Scale = 2;
constexpr int FaceCell = 5;

// Works in a scratch directory that holds the synthetic 800x600 sheet.
class LargerCardsTest : public CardRenderTest {
  protected:
    void SetUp() override {
        CardRenderTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
    }
    // Makes the set with `pixel` and reduces it to cards of w x h.
    SurfacePtr reduced(LargerPixel pixel, int w = CardWidth, int h = CardHeight) {
        EXPECT_TRUE(writeLargerSet(DeckSheet2xPath, Scale, pixel));
        return reducedCards(w, h);
    }
    // Every card of w x h from the set in the scratch directory; null when
    // the set cannot be read.
    static SurfacePtr reducedCards(int w, int h) {
        LargerCards prepared = prepareLargerCards(w, h);
        if (!prepared.set) return SurfacePtr(nullptr, &SDL_FreeSurface);
        for (int cell = 0; cell < SheetCells; ++cell)
            EXPECT_TRUE(makeLargerCard(prepared, cell));
        // The cards' surface shows memory that freeLargerCards frees: a copy outlives it.
        SurfacePtr cards(SDL_ConvertSurface(prepared.cards, prepared.cards->format, 0),
                         &SDL_FreeSurface);
        freeLargerCards(prepared);
        return cards;
    }
    // Pixel (x, y) of cell `cell` of a reduced sheet of w-wide cells.
    static Rgb cellPixel(SDL_Surface* cards, int cell, int x, int y, int w = CardWidth,
                         int h = CardHeight) {
        return pixelAt(cards, cell % SheetLargeColumns * w + x, cell / SheetLargeColumns * h + y);
    }
};

const Rgb TableRgb{TableColour.r, TableColour.g, TableColour.b};

TEST_F(LargerCardsTest, EachCardIsTheAreaMeanOfTheLargerPictureCutAsTheSheetIs) {
    struct Row {
        const char* what;
        LargerPixel pixel;
        int cell;
        Rgb expected; // pixel (10, 10) of the cell, reduced by half
    };
    // clang-format off
    const Row rows[] = {
        {"an opaque flat card keeps its colour",
         [](int cell, int, int) {
             const Rgb c = syntheticCellColour(cell);
             return Rgba{c.r, c.g, c.b, 255};
         },
         FaceCell, syntheticCellColour(FaceCell)},
        {"four pixels make their mean",
         [](int, int x, int y) {
             return (x + y) % 2 ? Rgba{10, 20, 30, 255} : Rgba{30, 40, 50, 255};
         },
         FaceCell,
         {20, 30, 40}},
        {"nothing painted is clear",
         [](int, int, int) {
             return Rgba{0, 0, 0, 0};
         },
         FaceCell, Key},
        {"a rim half covered is kept, in its own colour",
         [](int, int x, int) {
             return x % 2 ? Rgba{200, 100, 50, 255} : Rgba{0, 0, 0, 0};
         },
         FaceCell,
         {200, 100, 50}},
        {"a rim a quarter covered is cut",
         [](int, int x, int y) {
             return x % 2 && y % 2 ? Rgba{200, 100, 50, 255} : Rgba{0, 0, 0, 0};
         },
         FaceCell, Key},
        {"no colour comes in from clear pixels",
         [](int, int x, int) {
             return x % 2 ? Rgba{240, 240, 240, 255} : Rgba{255, 0, 0, 0};
         },
         FaceCell,
         {240, 240, 240}},
        {"an empty slot's faint mark is composed over the table",
         [](int, int, int) {
             return Rgba{255, 255, 255, 102};
         },
         sheetSlotCell(1),
         {102 + (153 * TableRgb.r + 127) / 255, 102 + (153 * TableRgb.g + 127) / 255,
          102 + (153 * TableRgb.b + 127) / 255}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SurfacePtr cards = reduced(row.pixel);
        ASSERT_NE(cards, nullptr) << row.what << ": " << SDL_GetError();
        EXPECT_EQ(cards->w, SheetLargeColumns * CardWidth) << row.what;
        EXPECT_EQ(cards->h, SheetLargeRows * CardHeight) << row.what;
        EXPECT_EQ(cellPixel(cards.get(), row.cell, 10, 10), row.expected) << row.what;
    }
}

// Cards of any size: a flat card stays flat to its last pixel, and the set
// used is the smallest at least as large as the cards (the largest beyond).
TEST_F(LargerCardsTest, CardsOfAnySizeAreReducedFromTheSmallestSetLargeEnough) {
    struct Row {
        int w, h;
        const char* file;
    };
    const Row rows[] = {{93, 124, DeckSheet2xPath},  {131, 175, DeckSheet2xPath},
                        {146, 194, DeckSheet2xPath}, {175, 233, DeckSheet4xPath},
                        {263, 349, DeckSheet4xPath}, {350, 466, DeckSheet4xPath}};
    for (const Row& row : rows) {
        const std::string path = row.file;
        ASSERT_TRUE(writeSyntheticLargerSet(path, row.file == DeckSheet2xPath ? 2 : 4));
        SurfacePtr cards = reducedCards(row.w, row.h);
        std::remove(path.c_str());
        ASSERT_NE(cards, nullptr) << row.w << ": " << SDL_GetError();
        for (int cell : {0, FaceCell, SheetBackCell, sheetSlotCell(3)})
            for (auto [x, y] : {std::pair{0, 0}, {row.w - 1, row.h - 1}, {row.w / 2, row.h / 3}})
                EXPECT_EQ(cellPixel(cards.get(), cell, x, y, row.w, row.h),
                          syntheticCellColour(cell))
                    << row.w << " x " << row.h << ", cell " << cell << " at " << x << ", " << y;
    }
}

// A set that is missing or damaged gives no cards, and says why.
TEST_F(LargerCardsTest, AMissingOrDamagedSetGivesNoCardsAndSaysWhy) {
    const std::string path = DeckSheet2xPath;
    struct Row {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Row rows[] = {
        {"missing", [](const std::string&) {}, "gfx/deck_2x.cells cannot be opened"},
        {"a picture of another kind", [](const std::string& p) { writeSyntheticSheet(p); },
         "is not a picture set"},
        {"cells of another size",
         [](const std::string& p) { writeSyntheticLargerSet(p, Scale + 1); },
         "holds cells of another size or number"},
        {"cut short",
         [](const std::string& p) {
             writeSyntheticLargerSet(p, Scale);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1);
         },
         "is not as long as its cells"},
        {"longer than its cells",
         [](const std::string& p) {
             writeSyntheticLargerSet(p, Scale);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) + 4);
         },
         "is not as long as its cells"},
        {"only a header", [](const std::string& p) { std::ofstream(p) << "SOLCELLS"; },
         "is not a picture set"},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); },
         "is not a regular file"},
    };
    for (const Row& row : rows) {
        std::filesystem::remove_all(path);
        row.make(path);
        SDL_ClearError();
        SurfacePtr cards = reducedCards(CardWidth * Scale, CardHeight * Scale);
        EXPECT_EQ(cards, nullptr) << row.what;
        EXPECT_NE(std::string(SDL_GetError()).find(row.reason), std::string::npos)
            << row.what << ": " << SDL_GetError();
    }
}

// The larger cards in use: every card drawn where it lies, at its new size,
// and cut by the colour key as the sheet's cards are.
TEST_F(LargerCardsTest, TheLargerCardsAreDrawnAtTheirOwnSize) {
    ASSERT_TRUE(writeLargerSet(DeckSheet2xPath, Scale, [](int cell, int x, int) {
        const Rgb c = syntheticCellColour(cell);
        return Rgba{c.r, c.g, c.b, x < 4 ? 0 : 255};
    }));
    constexpr int W = 131, H = 175;
    LargerCards cards = prepareLargerCards(W, H);
    ASSERT_NE(cards.set, nullptr) << SDL_GetError();
    ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
    useLargerCards(cards);
    fill(screen, Marker);
    drawCardFace(100, 50, FaceCell);
    drawCardBack(400, 50);
    EXPECT_TRUE(surfaceShows(screen, [](int x, int y) {
        // The clear strip on each card's left, 4 of 146 pixels, is 3.6 of 131.
        if (y >= 50 && y < 50 + H && x >= 100 + 4 && x < 100 + W) return cell(FaceCell);
        if (y >= 50 && y < 50 + H && x >= 400 + 4 && x < 400 + W) return cell(SheetBackCell);
        return Marker;
    }));
}

// A card is reduced from the set once, the first time it is drawn, however
// often it is drawn after that. The set is rewritten in place after the first
// draw: a card reduced again would show the new pictures, which a card drawn
// for the first time afterwards does show.
TEST_F(LargerCardsTest, ACardIsReducedOnceHoweverOftenItIsDrawn) {
    const Rgb other{7, 77, 177};
    ASSERT_TRUE(writeSyntheticLargerSet(DeckSheet2xPath, Scale));
    constexpr int W = 93, H = 124;
    LargerCards cards = prepareLargerCards(W, H);
    ASSERT_NE(cards.set, nullptr) << SDL_GetError();
    ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
    useLargerCards(cards);
    drawCardFace(100, 50, FaceCell);
    const LargerPixel rewritten = [](int, int, int) { return Rgba{7, 77, 177, 255}; };
    ASSERT_TRUE(writeLargerSet(DeckSheet2xPath, Scale, rewritten));
    for (int draw = 0; draw < 3; ++draw) {
        fill(screen, Marker);
        drawCardFace(100, 50, FaceCell);
        drawCardBack(400, 50);
        EXPECT_EQ(pixelAt(screen, 100 + W / 2, 50 + H / 2), cell(FaceCell)) << "draw " << draw;
        EXPECT_EQ(pixelAt(screen, 400 + W / 2, 50 + H / 2), other) << "draw " << draw;
    }
}

} // namespace
} // namespace cardrender
