#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SyntheticSheet.h"
#include "bitmapfont/BitmapFont.h"
#include "bitmapfont/TextDrawing.h"

namespace {

namespace fs = std::filesystem;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba sheetPixel(const BitmapFont* font, int x, int y) {
    SDL_Surface* sheet = font->sheet;
    SDL_LockSurface(sheet);
    const Uint8* row = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(sheet);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, sheet->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

Rgba bufferPixel(const BitmapFont* font, int x, int y) {
    const unsigned char* p = font->pixels + (y * font->sheetSize + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// N x N coverage bytes, all 0 but for the given marks.
struct Coverage {
    explicit Coverage(int size) : n(size), bytes(static_cast<size_t>(size) * size, '\0') {}
    Coverage& mark(int x, int y, int v) {
        bytes[static_cast<size_t>(y) * n + x] = static_cast<char>(v);
        return *this;
    }
    int n;
    std::string bytes;
};

std::string allWidths(int width) { return std::string(256, static_cast<char>(width)); }

class FontLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(800, 600, 32, 0), nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    // Writes the font's files into the scratch directory; a missing
    // optional leaves that file out.
    void writeFont(const std::optional<std::string>& ini, const std::optional<std::string>& raw,
                   const std::optional<std::string>& dat) {
        writeFile("font.ini", ini);
        writeFile("font.raw", raw);
        writeFile("font.dat", dat);
    }
    void writeFile(const char* name, const std::optional<std::string>& bytes) {
        if (!bytes) return;
        std::ofstream out(dir() + "/" + name, std::ios::binary);
        out << *bytes;
        ASSERT_TRUE(out.good()) << name;
    }
    std::string dir() const { return scratch.path(); }

    // Draws one character at the top-left corner of a black surface.
    SDL_Surface* drawCharacter(const BitmapFont* font, unsigned char code) {
        SDL_Surface* target =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 40, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        SDL_FillRect(target, nullptr, 0);
        drawText(target, font, 0, 0, "%c", code);
        return target;
    }

    ScratchDirectory scratch{false};
};

int countLit(SDL_Surface* surface) {
    int lit = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (!(pixelAt(surface, x, y) == Rgb{0, 0, 0})) ++lit;
    return lit;
}

// A single opaque mark at a cell's top-left corner, and that cell's glyph as
// wide as the cell, so the only lit pixel of the drawn character is its
// first one exactly when the cell lies where the grid puts it.
TEST_F(FontLoadTest, CellsOfASheetOf256Are16Square) {
    writeFont("256\n", Coverage(256).mark(16, 64, 255).mark(240, 240, 255).bytes, allWidths(16));
    BitmapFont* font = loadFont(dir().c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->sheetSize, 256);
    EXPECT_EQ(font->cellSize, 16);

    for (unsigned char code : {65, 255}) {
        SDL_Surface* target = drawCharacter(font, code);
        EXPECT_EQ(pixelAt(target, 0, 0), (Rgb{255, 255, 255})) << int(code);
        EXPECT_EQ(countLit(target), 1) << int(code);
        SDL_FreeSurface(target);
    }
    freeFont(font);
}

TEST_F(FontLoadTest, SheetOf250HasCellsOf15) {
    writeFont("250", Coverage(250).mark(225, 225, 255).bytes, allWidths(15));
    BitmapFont* font = loadFont(dir().c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->sheetSize, 250);
    EXPECT_EQ(font->cellSize, 15);

    SDL_Surface* target = drawCharacter(font, 255);
    EXPECT_EQ(pixelAt(target, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(countLit(target), 1);
    SDL_FreeSurface(target);
    freeFont(font);
}

TEST_F(FontLoadTest, PlainLoadMakesWhiteGlyphsWithCoverageAsAlpha) {
    writeFont("16", Coverage(16).mark(3, 2, 128).mark(4, 2, 255).bytes, allWidths(16));
    BitmapFont* font = loadFont(dir().c_str());
    ASSERT_NE(font, nullptr);

    EXPECT_EQ(bufferPixel(font, 3, 2), (Rgba{255, 255, 255, 128}));
    EXPECT_EQ(bufferPixel(font, 0, 0), (Rgba{255, 255, 255, 0}));
    EXPECT_EQ(sheetPixel(font, 3, 2), (Rgba{255, 255, 255, 128}));
    EXPECT_EQ(sheetPixel(font, 4, 2).a, 255);
    EXPECT_EQ(sheetPixel(font, 0, 0).a, 0);

    // Character 0 cannot be formatted, so the blend is seen through blitRegion.
    SDL_Surface* target =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 4, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 200));
    blitRegion(target, font->sheet, 0, 0, 8, 4, 0, 0);
    // Half coverage lands half way between the background and white, within
    // SDL's blend rounding.
    Rgb half = pixelAt(target, 3, 2);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 228, 2);
    EXPECT_EQ(pixelAt(target, 4, 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelAt(target, 0, 0), (Rgb{0, 0, 200}));
    SDL_FreeSurface(target);
    freeFont(font);
}

TEST_F(FontLoadTest, TintScalesColourAndCoverage) {
    writeFont("16", Coverage(16).mark(5, 7, 200).mark(6, 7, 201).bytes, allWidths(4));
    BitmapFont* font = loadFontTinted(dir().c_str(), 1.0f, 0.5f, 0.0f, 0.5f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(bufferPixel(font, 5, 7), (Rgba{255, 127, 0, 100}));
    // Products are truncated, never rounded.
    EXPECT_EQ(bufferPixel(font, 6, 7), (Rgba{255, 127, 0, 100}));
    EXPECT_EQ(bufferPixel(font, 7, 7), (Rgba{255, 127, 0, 0}));
    EXPECT_EQ(sheetPixel(font, 5, 7), (Rgba{255, 127, 0, 100}));
    freeFont(font);
}

TEST_F(FontLoadTest, WidthsAreTheUnsignedBytesOfTheWidthFile) {
    std::string dat;
    for (int c = 0; c < 256; ++c)
        dat += static_cast<char>(255 - c);
    writeFont("16", Coverage(16).bytes, dat);
    BitmapFont* font = loadFont(dir().c_str());
    ASSERT_NE(font, nullptr);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(font->widths[c], 255 - c) << c;
    freeFont(font);
}

TEST_F(FontLoadTest, OnlyTheLeadingNumberOfTheIniFileIsRead) {
    writeFont("  256\nglyphs 16\n-1\nanything at all\n", Coverage(256).bytes, allWidths(3));
    BitmapFont* font = loadFont(dir().c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->sheetSize, 256);
    EXPECT_EQ(font->cellSize, 16);
    freeFont(font);
}

TEST_F(FontLoadTest, BytesPastTheStatedLengthsAreIgnored) {
    Coverage coverage(16);
    coverage.mark(15, 15, 77);
    writeFont("16", coverage.bytes + std::string(100, '\x11'),
              allWidths(6) + std::string(44, '\x09'));
    BitmapFont* font = loadFont(dir().c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(bufferPixel(font, 15, 15).a, 77);
    EXPECT_EQ(font->widths[255], 6);
    freeFont(font);
}

TEST_F(FontLoadTest, MissingWidthFileLeavesEveryWidthZero) {
    writeFont("16", Coverage(16).mark(0, 0, 9).bytes, std::nullopt);
    BitmapFont* font = loadFont(dir().c_str());
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->sheet, nullptr);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(font->widths[c], 0) << c;
    EXPECT_EQ(textWidth(font, "any text"), 0);
    freeFont(font);
}

struct RefusedFont {
    const char* name;
    std::optional<std::string> ini;
    // Edge of the coverage file written, so that only the refused value stands
    // between the row and a successful load; negative leaves the file out.
    long rawSize;
    long rawBytesLess;
    std::optional<std::string> dat;
};

void PrintTo(const RefusedFont& row, std::ostream* out) { *out << row.name; }

class RefusedFontTest : public FontLoadTest, public ::testing::WithParamInterface<RefusedFont> {};

TEST_P(RefusedFontTest, LoadsNothing) {
    const RefusedFont& row = GetParam();
    std::optional<std::string> raw;
    if (row.rawSize >= 0) raw = std::string(row.rawSize * row.rawSize - row.rawBytesLess, '\x40');
    writeFont(row.ini, raw, row.dat);
    BitmapFont* font = loadFont(dir().c_str());
    EXPECT_EQ(font, nullptr);
    // The game keeps a failed load and hands it back at exit.
    freeFont(font);
}

const std::string Widths = allWidths(8);

INSTANTIATE_TEST_SUITE_P(
    BadFiles, RefusedFontTest,
    ::testing::Values(RefusedFont{"IniMissing", std::nullopt, 16, 0, Widths},
                      RefusedFont{"IniEmpty", "", 16, 0, Widths},
                      RefusedFont{"IniNotANumber", "size 16\n", 16, 0, Widths},
                      RefusedFont{"SheetZero", "0\n", 0, 0, Widths},
                      RefusedFont{"SheetNegative", "-16\n", 16, 0, Widths},
                      RefusedFont{"SheetBelowOneCellPixel", "15\n", 15, 0, Widths},
                      RefusedFont{"SheetAboveLimit", "4097\n", 4097, 0, Widths},
                      RefusedFont{"SheetWrapsIn32Bits", "4294967312\n", 16, 0, Widths},
                      RefusedFont{"RawMissing", "16\n", -1, 0, Widths},
                      RefusedFont{"RawEmpty", "16\n", 0, 0, Widths},
                      RefusedFont{"RawOneByteShort", "16\n", 16, 1, Widths},
                      RefusedFont{"DatEmpty", "16\n", 16, 0, ""},
                      RefusedFont{"DatOneByteShort", "16\n", 16, 0, allWidths(8).substr(1)}),
    [](const ::testing::TestParamInfo<RefusedFont>& test) { return test.param.name; });

// A font file that is no regular file is refused at once: a FIFO would block
// the opening until a writer came, and a directory or a device holds no font.
// A width file that is absent is allowed; one that is there but no file is not.
TEST_F(FontLoadTest, AFileThatIsNoRegularFileRefusesTheFontWithoutWaiting) {
    constexpr unsigned HangSeconds = 10;
    writeFont("16", Coverage(16).bytes, allWidths(8));
    BitmapFont* whole = loadFont(dir().c_str());
    ASSERT_NE(whole, nullptr) << "the font is refused even without a damaged file";
    freeFont(whole);

    struct Replacement {
        const char* what;
        int (*make)(const char* path);
    };
    const Replacement replacements[] = {
        {"a FIFO", [](const char* path) { return mkfifo(path, 0600); }},
        {"a directory", [](const char* path) { return mkdir(path, 0700); }},
    };
    for (const char* name : {"font.ini", "font.raw", "font.dat"})
        for (const Replacement& replacement : replacements) {
            const fs::path path = fs::path(dir()) / name;
            fs::remove(path);
            ASSERT_EQ(replacement.make(path.c_str()), 0) << name << " as " << replacement.what;
            // A load that blocks ends the test program instead of hanging it.
            alarm(HangSeconds);
            BitmapFont* font = loadFont(dir().c_str());
            alarm(0);
            EXPECT_EQ(font, nullptr) << name << " as " << replacement.what;
            freeFont(font);
            fs::remove(path);
            writeFont(std::string("16"), Coverage(16).bytes, allWidths(8));
        }
}

TEST_F(FontLoadTest, DirectoryNameTooLongForAPathIsRefused) {
    // A real, valid font, reachable by the operating system, but deeper than
    // the loader's path buffer.
    fs::path deep = dir();
    for (int i = 0; i < 6; ++i)
        deep /= std::string(200, static_cast<char>('a' + i));
    fs::create_directories(deep);
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"font.ini", "16"},
                                      {"font.raw", Coverage(16).bytes},
                                      {"font.dat", allWidths(8)}}) {
        std::ofstream out(deep / name, std::ios::binary);
        out << bytes;
    }
    ASSERT_GT(deep.string().size(), 1024u);
    ASSERT_TRUE(std::ifstream(deep / "font.raw").good());
    EXPECT_EQ(loadFont(deep.c_str()), nullptr);
}

TEST_F(FontLoadTest, NoDisplayToConvertToMeansNoFont) {
    writeFont("16", Coverage(16).bytes, allWidths(8));
    BitmapFont* loaded = loadFont(dir().c_str());
    ASSERT_NE(loaded, nullptr);
    freeFont(loaded);

    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(loadFont(dir().c_str()), nullptr);
}

} // namespace

// AddressSanitizer reserves far more address space than any limit below
// leaves, so the limit is tried in the plain builds only.
#ifndef __SANITIZE_ADDRESS__
long addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7)) * 1024;
    return -1;
}

// Short of memory for a font's buffers, the font is skipped, never the game
// ended: a refused allocation comes back null rather than throwing. The limit
// leaves room for the decoded sheet (4 bytes a pixel), not for the file's
// coverage bytes read after it.
TEST_F(FontLoadTest, AFontThereIsNoMemoryForIsSkipped) {
    constexpr int Size = FontMaxSheetSize;
    constexpr long Coverage = static_cast<long>(Size) * Size;
    writeFont(std::to_string(Size), std::nullopt, allWidths(8));
    // A sparse file: the loader refuses the font before it reads a byte.
    writeFile("font.raw", std::string());
    ASSERT_EQ(truncate((dir() + "/font.raw").c_str(), Coverage), 0);
    EXPECT_EXIT(
        {
            const long inUse = addressSpaceInUse();
            rlimit limit;
            limit.rlim_cur = static_cast<rlim_t>(inUse + 4 * Coverage + Coverage / 2);
            limit.rlim_max = RLIM_INFINITY;
            if (inUse < 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
            BitmapFont* font = loadFont(dir().c_str());
            _exit(font == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif
