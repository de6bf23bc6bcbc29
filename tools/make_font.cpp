// make_font <font.ttf> <sheetSize> <outdir>
//
// Renders the 256 character codes of a scalable font into a bitmap font
// directory: outdir/font.ini (the sheet's edge length), font.raw (the sheet's
// coverage bytes, one per pixel, row after row) and font.dat (one advance width
// per code). Codes 128-255 are read as Latin-1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

constexpr int GridCells = 16;
constexpr int GlyphCount = 256;
// The sizes the game's loader accepts; only whole cells are rendered.
constexpr int MinSheetSize = 16;
constexpr int MaxSheetSize = 4096;
constexpr FT_Int32 LoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;

// The C0 controls, DEL and the C1 controls have no picture in any font.
bool isControl(int code) { return code < 32 || (code >= 127 && code < 160); }

FT_UInt glyphIndex(FT_Face face, int code) {
    return isControl(code) ? 0 : FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
}

// How far the rendered glyphs reach above and below the baseline, in pixels.
struct Extent {
    int above = 0;
    int below = 0;
};

bool measure(FT_Face face, Extent& extent) {
    extent = Extent();
    for (int code = 0; code < GlyphCount; ++code) {
        FT_UInt index = glyphIndex(face, code);
        if (index == 0) continue;
        if (FT_Load_Glyph(face, index, LoadFlags) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        if (slot->bitmap.rows == 0) continue;
        const int top = slot->bitmap_top;
        const int bottom = static_cast<int>(slot->bitmap.rows) - slot->bitmap_top;
        if (top > extent.above) extent.above = top;
        if (bottom > extent.below) extent.below = bottom;
    }
    return true;
}

// The largest pixel size at which every glyph, accents and descenders
// included, fits the height of a cell.
int choosePixelSize(FT_Face face, int cell, Extent& extent) {
    for (int size = cell; size > 0; --size) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) continue;
        if (measure(face, extent) && extent.above + extent.below <= cell) return size;
    }
    return 0;
}

int roundedAdvance(FT_GlyphSlot slot, int cell) {
    int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (advance < 0) return 0;
    return advance > cell ? cell : advance;
}

// Draws one glyph into its cell. Its pen origin lies at the cell's centre less
// half the advance, the column where text drawing starts taking the glyph, so
// the advance span is what a line shows. Ink beyond the cell is dropped.
void renderCell(FT_GlyphSlot slot, int code, int cell, int baseline, int width,
                std::vector<unsigned char>& sheet, int sheetSize) {
    const int cellLeft = cell * (code % GridCells);
    const int cellTop = cell * (code / GridCells);
    const int left = cell / 2 - width / 2 + slot->bitmap_left;
    const int top = baseline - slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        const int y = top + row;
        if (y < 0 || y >= cell) continue;
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
            const int x = left + column;
            if (x < 0 || x >= cell) continue;
            sheet[static_cast<size_t>(cellTop + y) * sheetSize + cellLeft + x] = source[column];
        }
    }
}

bool writeFile(const std::string& path, const void* data, size_t size) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && ok;
}

int fail(const char* what, const std::string& detail) {
    fprintf(stderr, "make_font: %s %s\n", what, detail.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: make_font <font.ttf> <sheetSize> <outdir>\n");
        return 2;
    }
    const std::string fontPath = argv[1];
    const std::string outdir = argv[3];
    char* end = nullptr;
    const long sheetSize = strtol(argv[2], &end, 10);
    if (*end != '\0' || sheetSize < MinSheetSize || sheetSize > MaxSheetSize ||
        sheetSize % GridCells != 0)
        return fail("sheet size must be a multiple of 16 from 16 to 4096, not", argv[2]);
    const int n = static_cast<int>(sheetSize);
    const int cell = n / GridCells;

    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return fail("cannot start", "FreeType");
    FT_Face face;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0)
        return fail("cannot read the font", fontPath);

    Extent extent;
    const int pixelSize = choosePixelSize(face, cell, extent);
    if (pixelSize == 0) return fail("no pixel size fits a cell of this sheet:", argv[2]);
    // Whatever height the tallest glyphs leave over is shared above and below.
    const int baseline = (cell - extent.above - extent.below) / 2 + extent.above;

    std::vector<unsigned char> sheet(static_cast<size_t>(n) * n, 0);
    std::vector<unsigned char> widths(GlyphCount, 0);
    for (int code = 0; code < GlyphCount; ++code) {
        FT_UInt index = glyphIndex(face, code);
        if (index == 0) continue;
        if (FT_Load_Glyph(face, index, LoadFlags) != 0)
            return fail("cannot render character", std::to_string(code));
        const int width = roundedAdvance(face->glyph, cell);
        widths[code] = static_cast<unsigned char>(width);
        renderCell(face->glyph, code, cell, baseline, width, sheet, n);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const std::string ini = std::to_string(n) + "\n";
    if (!writeFile(outdir + "/font.ini", ini.data(), ini.size()))
        return fail("cannot write", outdir + "/font.ini");
    if (!writeFile(outdir + "/font.raw", sheet.data(), sheet.size()))
        return fail("cannot write", outdir + "/font.raw");
    if (!writeFile(outdir + "/font.dat", widths.data(), widths.size()))
        return fail("cannot write", outdir + "/font.dat");
    printf("%s: %d px glyphs in %d px cells\n", fontPath.c_str(), pixelSize, cell);
    return 0;
}
