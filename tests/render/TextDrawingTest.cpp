/*
 * Draws text with a bitmap font whose sheet encodes its own coordinates as colours, then reads the
 * target back to learn which sheet pixel landed where. The fixture builds that sheet, a font with
 * zero widths and a blue target; a test sets the widths it needs, calls drawText and compares
 * pixels, often with textWidth beside it. SDL's video mode has to be set before the sheet is made,
 * because the sheet is converted to the display's format.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>

#include "SyntheticSheet.h"
#include "bitmapfont/BitmapFont.h"
#include "bitmapfont/TextDrawing.h"

namespace {

// 256 is 16 cells of 16 pixels, and keeps both coordinates within one colour byte, 0 to 255.
constexpr int SheetEdge = 256;
constexpr int Cell = 16;
// Wide enough for the longest text that is drawn: 1023 glyphs of width 1 end at column 1024, so
// the cut is seen in the text and not hidden by the target's edge.
constexpr int TargetWidth = 1100;
constexpr int TargetHeight = 40;
// Character 65 lies in column 1 of row 4.
constexpr int CodeA = 'A';
// The sheet never uses full blue, so a blue pixel was left alone.
const Rgb Background = {0, 0, 255};

// Every sheet pixel is opaque and coloured (x, y, 0), so a drawn pixel names
// the sheet pixel it was taken from.
SDL_Surface* makeCoordinateSheet() {
    SDL_Surface* plain = SDL_CreateRGBSurface(SDL_SWSURFACE, SheetEdge, SheetEdge, 32, 0x00FF0000,
                                              0x0000FF00, 0x000000FF, 0xFF000000);
    SDL_LockSurface(plain);
    for (int y = 0; y < SheetEdge; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the row is found by byte
        // arithmetic before the cast.
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(plain->pixels) + y * plain->pitch);
        for (int x = 0; x < SheetEdge; ++x)
            row[x] = SDL_MapRGBA(plain->format, x, y, 0, 255);
    }
    SDL_UnlockSurface(plain);
    // SDL_DisplayFormatAlpha needs a video mode to be set, and returns a new surface, so the plain
    // one is freed here.
    SDL_Surface* sheet = SDL_DisplayFormatAlpha(plain);
    SDL_FreeSurface(plain);
    return sheet;
}

class TextDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(800, 600, 32, 0), nullptr) << SDL_GetError();
        // The trailing () zeroes the widths, so a character a test has not set advances the pen by
        // nothing.
        font = new BitmapFont{makeCoordinateSheet(), SheetEdge, Cell, new int[256](), nullptr};
        ASSERT_NE(font->sheet, nullptr) << SDL_GetError();
        target = SDL_CreateRGBSurface(SDL_SWSURFACE, TargetWidth, TargetHeight, 32, 0xFF0000,
                                      0x00FF00, 0x0000FF, 0);
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 255));
    }
    void TearDown() override {
        SDL_FreeSurface(target);
        freeFont(font);
        SDL_Quit();
    }

    // Expects target columns [x, x + count) of row y to come from sheet
    // columns [sx, sx + count) of row sy.
    void expectTaken(int x, int y, int count, int sx, int sy) {
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(pixelAt(target, x + i, y), (Rgb{sx + i, sy, 0}))
                << "target column " << x + i << " row " << y;
    }
    void expectUntouched(int x, int y) {
        EXPECT_EQ(pixelAt(target, x, y), Background) << "target column " << x << " row " << y;
    }
    // Counts over the whole target, which catches stray pixels that checks of single points would
    // miss.
    int drawnPixels() {
        int drawn = 0;
        for (int y = 0; y < target->h; ++y)
            for (int x = 0; x < target->w; ++x)
                if (!(pixelAt(target, x, y) == Background)) ++drawn;
        return drawn;
    }

    BitmapFont* font = nullptr;
    SDL_Surface* target = nullptr;
};

// 'A' has its cell at (16, 64). The centre column is 16 + 8 = 24, less 9 / 2 = 4 gives 20, and 9 +
// 2 = 11 columns are taken. They fill target columns 5 to 15 and rows 3 to 18, so 4, 16, 2 and 19
// lie just outside.
TEST_F(TextDrawingTest, GlyphIsTakenFromTheCellCentreTwoPixelsWiderThanItsWidth) {
    font->widths[CodeA] = 9;
    drawText(target, font, 5, 3, "A");
    for (int row = 0; row < Cell; ++row)
        expectTaken(5, 3 + row, 11, 20, 64 + row);
    EXPECT_EQ(drawnPixels(), 11 * Cell);
    expectUntouched(4, 3);
    expectUntouched(16, 3);
    expectUntouched(5, 2);
    expectUntouched(5, 19);
    EXPECT_EQ(textWidth(font, "A"), 9);
}

// The second glyph starts at 5 + 9 = 14 and overwrites columns 14 and 15, the first one's two
// extra columns. It ends at column 24.
TEST_F(TextDrawingTest, NextGlyphStartsOneWidthOnAndCoversTheOverhang) {
    font->widths[CodeA] = 9;
    drawText(target, font, 5, 3, "AA");
    expectTaken(5, 3, 9, 20, 64);
    expectTaken(14, 3, 11, 20, 64);
    expectUntouched(25, 3);
    EXPECT_EQ(textWidth(font, "AA"), 18);
}

struct GlyphCase {
    const char* name;
    unsigned char code;
    int width;
    // The first sheet pixel taken, at cell left + 8 - width / 2 and the cell's top row.
    int sx, sy;
    // Columns copied, two more than the width.
    int drawn;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of its bytes.
void PrintTo(const GlyphCase& g, std::ostream* out) { *out << g.name; }

class GlyphPlacementTest : public TextDrawingTest,
                           public ::testing::WithParamInterface<GlyphCase> {};

// Two of the same character: the first is seen up to the pen, the second
// whole, ending in untouched background.
TEST_P(GlyphPlacementTest, TakesItsRectangleAndAdvancesByItsWidth) {
    const GlyphCase& g = GetParam();
    font->widths[g.code] = g.width;
    drawText(target, font, 10, 10, "%c%c", g.code, g.code);
    expectTaken(10, 10, g.width, g.sx, g.sy);
    expectTaken(10 + g.width, 10, g.drawn, g.sx, g.sy);
    expectTaken(10 + g.width, 10 + Cell - 1, g.drawn, g.sx, g.sy + Cell - 1);
    expectUntouched(10 + g.width + g.drawn, 10);
    expectUntouched(9, 10);
    EXPECT_EQ(textWidth(font, "%c%c", g.code, g.code), 2 * g.width);
}

// Code 200 is 12 * 16 + 8, so its cell is at (128, 192) and the strip starts at 128 + 8 - 2 = 134;
// read as a signed char it would be negative. 'E' at width 30 starts at 80 + 8 - 15 = 73 and runs
// to column 104, beyond its own cell on both sides.
INSTANTIATE_TEST_SUITE_P(
    TextWidths, GlyphPlacementTest,
    ::testing::Values(GlyphCase{"EvenWidth", 'A', 9, 20, 64, 11},
                      GlyphCase{"ZeroWidthMiddleStrip", 'B', 0, 40, 64, 2},
                      GlyphCase{"OddWidth", 'C', 7, 53, 64, 9},
                      GlyphCase{"FullCell", 'D', 16, 64, 64, 18},
                      GlyphCase{"FirstRow", 1, 4, 22, 0, 6},
                      GlyphCase{"HighCodeIsUnsigned", 200, 4, 134, 192, 6},
                      GlyphCase{"LastCell", 255, 10, 243, 240, 12},
                      GlyphCase{"WiderThanCellTakesNeighbours", 'E', 30, 73, 64, 32}),
    [](const ::testing::TestParamInfo<GlyphCase>& test) { return test.param.name; });

TEST_F(TextDrawingTest, WideGlyphAtTheSheetsLeftEdgeIsClippedToTheSheet) {
    // Character 16 starts row 1; half of 40 reaches 12 pixels left of the sheet.
    font->widths[16] = 40;
    drawText(target, font, 10, 10, "%c", 16);
    for (int x = 10; x < 22; ++x)
        expectUntouched(x, 10);
    // What is cut from the source also moves the destination: the 42 columns start at sheet column
    // -12, so column 0 lands at 10 + 12 = 22 and the remaining 30 end at 51.
    expectTaken(22, 10, 30, 0, 16);
    expectUntouched(52, 10);
}

TEST_F(TextDrawingTest, EmptyTextDrawsNothingAndMeasuresZero) {
    for (int c = 0; c < 256; ++c)
        font->widths[c] = 5;
    drawText(target, font, 10, 10, "%s", "");
    // A zero character ends the formatted string at once, so this too is empty text.
    drawText(target, font, 10, 10, "%c", 0);
    EXPECT_EQ(drawnPixels(), 0);
    EXPECT_EQ(textWidth(font, "%s", ""), 0);
}

TEST_F(TextDrawingTest, FormatsItsArguments) {
    for (int c = 0; c < 256; ++c)
        font->widths[c] = c % 7;
    int expected = 0;
    // The widths 1, 5, 3, 1, 4, 6 and 2 add up to 22.
    for (char c : std::string("x=42 ok"))
        expected += c % 7;
    EXPECT_EQ(textWidth(font, "x=%d %s", 42, "ok"), expected);
}

TEST_F(TextDrawingTest, LineIsClippedAtTheTargetEdges) {
    font->widths[CodeA] = 9;
    drawText(target, font, -5, -3, "A");
    // The glyph covers columns -5 to 5 and rows -3 to 12. Five columns and three rows are lost, so
    // the first visible pixel is sheet (25, 67).
    expectTaken(0, 0, 6, 25, 67);
    expectTaken(0, 12, 6, 25, 79);
    expectUntouched(6, 0);
    expectUntouched(0, 13);

    drawText(target, font, TargetWidth - 4, TargetHeight - 5, "A");
    expectTaken(TargetWidth - 4, TargetHeight - 1, 4, 20, 68);
    EXPECT_EQ(drawnPixels(), 6 * 13 + 4 * 5);
}

TEST_F(TextDrawingTest, GlyphsWhollyOutsideTheTargetDrawNothing) {
    font->widths[CodeA] = 9;
    // The glyph is 11 columns wide, so at -11 its last column is -1, just off the target.
    drawText(target, font, -11, 0, "A");
    drawText(target, font, TargetWidth, 0, "A");
    drawText(target, font, 0, -Cell, "A");
    drawText(target, font, 0, TargetHeight, "A");
    EXPECT_EQ(drawnPixels(), 0);
}

TEST_F(TextDrawingTest, FontWithoutSheetDrawsNothing) {
    font->widths[CodeA] = 9;
    SDL_FreeSurface(font->sheet);
    // TearDown hands this font to freeFont, so it must not keep a pointer to the freed sheet.
    font->sheet = nullptr;
    drawText(target, font, 0, 0, "AAA");
    EXPECT_EQ(drawnPixels(), 0);
    EXPECT_EQ(textWidth(font, "AAA"), 27);
}

TEST_F(TextDrawingTest, TextPastTheBufferIsCut) {
    for (int c = 0; c < 256; ++c)
        font->widths[c] = 1;
    const std::string longText(5000, 'a');
    EXPECT_EQ(textWidth(font, "%s", longText.c_str()), TextBufferSize - 1);

    // 'a' sits in column 1 of row 6; a width of 1 takes 3 columns from 24,
    // so the 1023rd and last glyph, at 1022, ends at 1024.
    drawText(target, font, 0, 0, "%s", longText.c_str());
    // The glyph at 1021 shows one column only, as the next one covers the rest.
    expectTaken(1021, 0, 1, 24, 96);
    expectTaken(1022, 0, 3, 24, 96);
    expectUntouched(1025, 0);
}

} // namespace
