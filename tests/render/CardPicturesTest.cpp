#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "SyntheticSheet.h"
#include "graphics/CardPictures.h"
#include "graphics/CardResize.h"
#include "graphics/CardSet.h"
#include "graphics/DeckSheet.h"
#include "graphics/SheetKeying.h"

// The card pictures at one card size: the sheet's own at 73 x 97; at any
// other size, smaller or larger, resized from a picture set, area by area, and
// cut as the 800x600 sheet is cut; what a missing or damaged set gives; and
// the pictures made again when the card size changes.

namespace cardrender {
namespace {

constexpr int Scale = 2;
constexpr int FaceCell = 5;

// Works in a scratch directory that holds the synthetic 800x600 sheet.
class CardPicturesTest : public CardRenderTest {
  protected:
    void SetUp() override {
        CardRenderTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
    }
    void TearDown() override {
        tableView = TableView();
        CardRenderTest::TearDown();
    }
    // Makes the set with `pixel` and resizes each of its cells to w x h, laid
    // out as the game keeps made cards.
    SurfacePtr resized(LargerPixel pixel, int w = CardWidth, int h = CardHeight) {
        EXPECT_TRUE(writeLargerSet(cardSetPath(Scale), Scale, pixel));
        const MappedCardSet set = MappedCardSet::open(Scale);
        if (!set.isOpen()) return SurfacePtr(nullptr, &SDL_FreeSurface);
        std::vector<Uint32> pixels(static_cast<size_t>(set.cellWidth()) * set.cellHeight());
        SurfacePtr cards = makeSurface(SheetLargeColumns * w, SheetLargeRows * h);
        for (int c = 0; c < SheetCells; ++c) {
            const SDL_Rect place = {static_cast<Sint16>(c % SheetLargeColumns * w),
                                    static_cast<Sint16>(c / SheetLargeColumns * h),
                                    static_cast<Uint16>(w), static_cast<Uint16>(h)};
            EXPECT_TRUE(set.copyCell(c, pixels.data()));
            EXPECT_TRUE(resizeCard({pixels.data(), set.cellWidth(), set.cellHeight()}, cards.get(),
                                   place, sheetRimOf(c)));
        }
        return cards;
    }
    // Every card of w x h as the game makes them; null when none are made.
    static SurfacePtr madeCards(int w, int h) {
        CardPictures pictures(w, h);
        if (!pictures.sheet()) return SurfacePtr(nullptr, &SDL_FreeSurface);
        pictures.finish();
        // The pictures free their surface: a copy outlives them.
        return SurfacePtr(
            SDL_ConvertSurface(pictures.sheet(), pictures.sheet()->format, SDL_SWSURFACE),
            &SDL_FreeSurface);
    }
    // Pixel (x, y) of cell `cell` of made cards of w-wide cells.
    static Rgb cellPixel(SDL_Surface* cards, int cell, int x, int y, int w = CardWidth,
                         int h = CardHeight) {
        return pixelAt(cards, cell % SheetLargeColumns * w + x, cell / SheetLargeColumns * h + y);
    }
};

const Rgb TableRgb{TableColour.r, TableColour.g, TableColour.b};

TEST_F(CardPicturesTest, EachCardIsTheAreaMeanOfTheLargerPictureCutAsTheSheetIs) {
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
        SurfacePtr cards = resized(row.pixel);
        ASSERT_NE(cards, nullptr) << row.what << ": " << SDL_GetError();
        EXPECT_EQ(cards->w, SheetLargeColumns * CardWidth) << row.what;
        EXPECT_EQ(cards->h, SheetLargeRows * CardHeight) << row.what;
        EXPECT_EQ(cellPixel(cards.get(), row.cell, 10, 10), row.expected) << row.what;
    }
}

// Cards of any size, smaller or larger than the sheet's: a flat card stays
// flat to its last pixel, and the set used is the smallest at least as large
// as the cards (the largest beyond). Without the sheet, a card not made from
// the right set would not be made at all.
TEST_F(CardPicturesTest, CardsOfAnySizeAreMadeFromTheSmallestSetLargeEnough) {
    struct Row {
        int w, h, scale;
    };
    const Row rows[] = {{37, 49, 2},   {55, 73, 2},   {93, 124, 2},  {131, 175, 2}, {146, 194, 2},
                        {175, 233, 4}, {263, 349, 4}, {350, 466, 4}, {20, 97, 2}};
    std::filesystem::remove(DeckSheetPath);
    for (const Row& row : rows) {
        const std::string path = cardSetPath(row.scale);
        ASSERT_TRUE(writeSyntheticLargerSet(path, row.scale));
        testing::internal::CaptureStderr();
        SurfacePtr cards = madeCards(row.w, row.h);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << row.w << " x " << row.h;
        std::remove(path.c_str());
        ASSERT_NE(cards, nullptr) << row.w << ": " << SDL_GetError();
        EXPECT_EQ(cards->w, SheetLargeColumns * row.w);
        EXPECT_EQ(cards->h, SheetLargeRows * row.h);
        for (int cell : {0, FaceCell, SheetBackCell, sheetSlotCell(3)})
            for (auto [x, y] : {std::pair{0, 0}, {row.w - 1, row.h - 1}, {row.w / 2, row.h / 3}})
                EXPECT_EQ(cellPixel(cards.get(), cell, x, y, row.w, row.h),
                          syntheticCellColour(cell))
                    << row.w << " x " << row.h << ", cell " << cell << " at " << x << ", " << y;
    }
}

// A set that is missing or damaged does not serve, and says why, whether it
// is only checked (before the video mode is chosen) or opened for its cards.
TEST_F(CardPicturesTest, AMissingOrDamagedSetDoesNotServeAndSaysWhy) {
    const std::string path = cardSetPath(Scale);
    const TableView view = TableView::fitting(800 * Scale, 600 * Scale);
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
        {"only a header's magic", [](const std::string& p) { std::ofstream(p) << "SOLCELLS"; },
         "is not a picture set"},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); },
         "is not a regular file"},
    };
    for (const Row& row : rows) {
        std::filesystem::remove_all(path);
        row.make(path);
        SDL_ClearError();
        EXPECT_FALSE(cardSetServes(view)) << row.what;
        EXPECT_NE(std::string(SDL_GetError()).find(row.reason), std::string::npos)
            << row.what << ": " << SDL_GetError();
        SDL_ClearError();
        EXPECT_FALSE(MappedCardSet::open(Scale).isOpen()) << row.what;
        EXPECT_NE(std::string(SDL_GetError()).find(row.reason), std::string::npos)
            << row.what << ": " << SDL_GetError();
    }
    std::filesystem::remove_all(path);
    writeSyntheticLargerSet(path, Scale);
    EXPECT_TRUE(cardSetServes(view)) << SDL_GetError();
    EXPECT_TRUE(MappedCardSet::open(Scale).isOpen()) << SDL_GetError();
}

// The cards of a larger screen in use: every card drawn where it lies, at its
// own size, and cut by the colour key as the sheet's cards are.
TEST_F(CardPicturesTest, TheCardsAreDrawnAtTheirOwnSize) {
    ASSERT_TRUE(writeLargerSet(cardSetPath(Scale), Scale, [](int cell, int x, int) {
        const Rgb c = syntheticCellColour(cell);
        return Rgba{c.r, c.g, c.b, x < 4 ? 0 : 255};
    }));
    constexpr int W = 131, H = 175;
    tableView = TableView::fitting(1920, 1080);
    ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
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

// A card is made once, the first time it is drawn, however often it is drawn
// after that: a pixel written into the made card stays. Another card, drawn
// for the first time after that, is made then.
TEST_F(CardPicturesTest, ACardIsMadeOnceHoweverOftenItIsDrawn) {
    ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(Scale), Scale));
    constexpr int W = 93, H = 124;
    tableView = TableView::fitting(1024, 768);
    ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
    drawCardFace(100, 50, FaceCell);
    SDL_Rect face = faceRect;
    face.w = face.h = 1;
    face.x += W / 2;
    face.y += H / 2;
    SDL_FillRect(deckSheet, &face, SDL_MapRGB(deckSheet->format, Marker.r, Marker.g, Marker.b));
    for (int draw = 0; draw < 3; ++draw) {
        fill(screen, Background);
        drawCardFace(100, 50, FaceCell);
        drawCardBack(400, 50);
        EXPECT_EQ(pixelAt(screen, 100 + W / 2, 50 + H / 2), Marker) << "draw " << draw;
        EXPECT_EQ(pixelAt(screen, 100 + W / 2 + 1, 50 + H / 2), cell(FaceCell)) << "draw " << draw;
        EXPECT_EQ(pixelAt(screen, 400 + W / 2, 50 + H / 2), cell(SheetBackCell)) << "draw " << draw;
    }
}

// What a card of w x h drawn at (Left, Top) shows on a target filled with the
// marker: `inside` within the card, the marker around it.
constexpr int Left = 10, Top = 20;
std::function<Rgb(int, int)> cardAt(int w, int h, std::function<Rgb(int, int)> inside) {
    return [=](int x, int y) {
        if (x < Left || x >= Left + w || y < Top || y >= Top + h) return Marker;
        return inside(x - Left, y - Top);
    };
}

// The unit made for one card size after another, smaller and larger, back to
// the sheet's and on: each time the cards have exactly that size and show
// their own cells, the sheet's with its keyed patch, the sets' flat.
TEST_F(CardPicturesTest, ThePicturesAreMadeAgainAtEachNewSize) {
    ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(2), 2));
    ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(4), 4));
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{73, 97}, {146, 194}, {37, 49}, {73, 97}, {292, 388}, {37, 49}};
    std::optional<CardPictures> pictures;
    SurfacePtr target = makeSurface(300, 400);
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        pictures.reset();
        testing::internal::CaptureStderr();
        pictures.emplace(size.w, size.h);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_NE(pictures->sheet(), nullptr) << SDL_GetError();
        const bool sheetSize = size.w == CardWidth && size.h == CardHeight;
        EXPECT_EQ(pictures->sheet()->w, sheetSize ? SheetWidth : SheetLargeColumns * size.w);
        EXPECT_EQ(pictures->sheet()->h, sheetSize ? SheetHeight : SheetLargeRows * size.h);
        for (int c : {0, FaceCell, SheetBackCell, sheetSlotCell(1), sheetSlotCell(3)}) {
            fill(target.get(), Marker);
            pictures->blit(c, Left, Top, target.get());
            EXPECT_TRUE(surfaceShows(target.get(), cardAt(size.w, size.h,
                                                          [&](int x, int y) {
                                                              const bool patch =
                                                                  sheetSize && x >= GreenPatchX &&
                                                                  x < GreenPatchX +
                                                                          GreenPatchSize &&
                                                                  y >= GreenPatchY &&
                                                                  y < GreenPatchY + GreenPatchSize;
                                                              return patch ? Marker : cell(c);
                                                          })))
                << "cell " << c;
        }
    }
}

// The game's own route: the pictures follow the card size of the table's view
// as it changes, and a change of view that keeps the card size (another
// screen of the same scale) keeps the pictures made: a pixel written into a
// made card stays.
TEST_F(CardPicturesTest, RefittingFollowsTheTablesCardSizeOnly) {
    ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(2), 2));
    ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(4), 4));
    ASSERT_EQ(loadDeckSheet(screen), 0) << SDL_GetError();
    EXPECT_EQ(deckSheet->w, SheetWidth);
    struct Screen {
        int w, h, cardW, cardH;
    };
    const Screen screens[] = {
        {1600, 1200, 146, 194}, {800, 600, 73, 97}, {3200, 2400, 292, 388}, {1920, 1080, 131, 175}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        tableView = TableView::fitting(s.w, s.h);
        fitCardPictures();
        ASSERT_NE(deckSheet, nullptr) << SDL_GetError();
        const bool sheetSize = s.cardW == CardWidth;
        EXPECT_EQ(deckSheet->w, sheetSize ? SheetWidth : SheetLargeColumns * s.cardW);
        EXPECT_EQ(deckSheet->h, sheetSize ? SheetHeight : SheetLargeRows * s.cardH);
        EXPECT_EQ(backRect.w, s.cardW);
        EXPECT_EQ(backRect.h, s.cardH);
        fill(screen, Marker);
        drawCardFace(0, 0, FaceCell);
        EXPECT_EQ(pixelAt(screen, s.cardW - 1, s.cardH - 1), cell(FaceCell));
        EXPECT_EQ(pixelAt(screen, s.cardW, s.cardH), Marker);
    }

    // 1440 x 1080 has the scale of 1920 x 1080, 1.8: the same cards.
    SDL_Rect written = faceRect;
    written.w = written.h = 1;
    SDL_FillRect(deckSheet, &written, SDL_MapRGB(deckSheet->format, Marker.r, Marker.g, Marker.b));
    SDL_Surface* const before = deckSheet;
    tableView = TableView::fitting(1440, 1080);
    testing::internal::CaptureStderr();
    fitCardPictures();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(deckSheet, before);
    fill(screen, Background);
    drawCardFace(0, 0, FaceCell);
    EXPECT_EQ(pixelAt(screen, 0, 0), Marker) << "the card was made again";
    EXPECT_EQ(pixelAt(screen, 1, 0), cell(FaceCell));
}

// A set that is missing gives way to the sheet's cells resized to the card
// size, smaller or larger, with one line; with the sheet missing too, one line
// and no cards at all.
TEST_F(CardPicturesTest, AMissingSetGivesWayToTheSheetResized) {
    struct Row {
        int w, h;
        bool sheet;
        const char* said;
    };
    const Row rows[] = {
        {146, 194, true,
         "Solvane: gfx/deck_2x.cells cannot be opened: No such file or directory; its cards are "
         "made from gfx/deck_default.bmp instead\n"},
        {37, 49, true,
         "Solvane: gfx/deck_2x.cells cannot be opened: No such file or directory; its cards are "
         "made from gfx/deck_default.bmp instead\n"},
        {350, 466, true,
         "Solvane: gfx/deck_4x.cells cannot be opened: No such file or directory; its cards are "
         "made from gfx/deck_default.bmp instead\n"},
        {146, 194, false,
         "Solvane: gfx/deck_2x.cells cannot be opened: No such file or directory, and "
         "gfx/deck_default.bmp cannot be opened: No such file or directory; its cards are not "
         "drawn\n"},
    };
    SurfacePtr target = makeSurface(400, 500);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.w << " x " << row.h << (row.sheet ? "" : ", no sheet"));
        if (!row.sheet) std::filesystem::remove(DeckSheetPath);
        testing::internal::CaptureStderr();
        CardPictures pictures(row.w, row.h);
        if (pictures.sheet()) {
            fill(target.get(), Marker);
            pictures.blit(FaceCell, Left, Top, target.get());
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.said);
        if (!row.sheet) {
            EXPECT_EQ(pictures.sheet(), nullptr);
            continue;
        }
        ASSERT_NE(pictures.sheet(), nullptr);
        // Well inside the card and well inside its keyed patch; the patch's
        // edges are resized into the pixels around them.
        const int patchX = (GreenPatchX + GreenPatchSize / 2) * row.w / CardWidth;
        const int patchY = (GreenPatchY + GreenPatchSize / 2) * row.h / CardHeight;
        EXPECT_EQ(pixelAt(target.get(), Left + patchX, Top + patchY), Marker) << "the patch";
        EXPECT_EQ(pixelAt(target.get(), Left + row.w / 5, Top + row.h / 5), cell(FaceCell));
        EXPECT_EQ(pixelAt(target.get(), Left + row.w - 1, Top + row.h - 1), cell(FaceCell));
        EXPECT_EQ(pixelAt(target.get(), Left + row.w, Top + row.h), Marker);
    }
}

// Where the set serves, the 800x600 sheet is not read: without it, the game's
// route still draws every card, and nothing is said.
TEST_F(CardPicturesTest, ASetServesWithoutTheSheet) {
    ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(2), 2));
    std::filesystem::remove(DeckSheetPath);
    tableView = TableView::fitting(1600, 1200);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cardSetServes(tableView));
    const int loaded = loadDeckSheet(screen);
    fill(screen, Marker);
    drawCardFace(0, 0, FaceCell);
    drawCardBack(200, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(loaded, 0) << SDL_GetError();
    EXPECT_TRUE(surfaceShows(screen, [](int x, int y) {
        if (y >= 194) return Marker;
        if (x < 146) return cell(FaceCell);
        if (x >= 200 && x < 200 + 146) return cell(SheetBackCell);
        return Marker;
    }));
}

} // namespace
} // namespace cardrender
