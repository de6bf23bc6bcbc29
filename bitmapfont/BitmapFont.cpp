#include "BitmapFont.h"

#include <cstdio>
#include <memory>
#include <new>

#include "platform/RegularFile.h"

namespace {

constexpr int GridCells = 16;
constexpr int GlyphCount = 256;
constexpr int BytesPerPixel = 4;
// Room for any sensible directory; a longer name is refused rather than cut,
// so a truncated path can never open some other file.
constexpr int FontPathSize = 1024;

// The sheet buffer holds each pixel as the bytes red, green, blue, alpha; these
// masks select those bytes whatever the machine's byte order.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
constexpr Uint32 RedMask = 0xFF000000;
constexpr Uint32 GreenMask = 0x00FF0000;
constexpr Uint32 BlueMask = 0x0000FF00;
constexpr Uint32 AlphaMask = 0x000000FF;
#else
constexpr Uint32 RedMask = 0x000000FF;
constexpr Uint32 GreenMask = 0x0000FF00;
constexpr Uint32 BlueMask = 0x00FF0000;
constexpr Uint32 AlphaMask = 0xFF000000;
#endif

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A font file that exists but is no regular file (a directory, a FIFO, a
// device) is a damaged font: the caller refuses the font even where a missing
// file would be allowed.
File openFontFile(const char* dir, const char* name, bool* damaged = nullptr) {
    char path[FontPathSize];
    int length = snprintf(path, sizeof path, "%s/%s", dir, name);
    if (length < 0 || length >= FontPathSize) return nullptr;
    RegularFile opened = openRegularFile(path);
    if (damaged) *damaged = opened.notRegular;
    return File(opened.file);
}

// Reads the sheet's edge length; 0 when the file does not start with a usable
// number. A long keeps a huge number from wrapping into the accepted range.
int readSheetSize(const char* dir) {
    File ini = openFontFile(dir, "font.ini");
    if (!ini) return 0;
    long size = 0;
    if (fscanf(ini.get(), "%ld", &size) != 1) return 0;
    if (size < FontMinSheetSize || size > FontMaxSheetSize) return 0;
    return static_cast<int>(size);
}

bool readCoverage(const char* dir, BitmapFont* font, float red, float green, float blue,
                  float alpha) {
    File raw = openFontFile(dir, "font.raw");
    if (!raw) return false;
    const unsigned char r = static_cast<unsigned char>(static_cast<int>(red * 255));
    const unsigned char g = static_cast<unsigned char>(static_cast<int>(green * 255));
    const unsigned char b = static_cast<unsigned char>(static_cast<int>(blue * 255));
    const size_t count = static_cast<size_t>(font->sheetSize) * font->sheetSize;
    // One read for the whole sheet; the bytes are then taken in file order.
    // Like every buffer of the loader it may be refused: the font is then
    // skipped, never the game ended.
    std::unique_ptr<unsigned char[]> coverage(new (std::nothrow) unsigned char[count]);
    if (!coverage || fread(coverage.get(), 1, count, raw.get()) != count) return false;
    // A coverage byte has 256 values: each one's alpha is worked out once,
    // not once for every pixel that carries it.
    unsigned char alphaOf[256];
    for (int v = 0; v < 256; ++v)
        alphaOf[v] = static_cast<unsigned char>(static_cast<int>(static_cast<float>(v) * alpha));
    unsigned char* pixel = font->pixels;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char v = coverage[i];
        pixel[0] = r;
        pixel[1] = g;
        pixel[2] = b;
        pixel[3] = alphaOf[v];
        pixel += BytesPerPixel;
    }
    return true;
}

bool convertSheet(BitmapFont* font) {
    const int n = font->sheetSize;
    SDL_Surface* raw = SDL_CreateRGBSurfaceFrom(font->pixels, n, n, 32, n * BytesPerPixel, RedMask,
                                                GreenMask, BlueMask, AlphaMask);
    if (!raw) return false;
    font->sheet = SDL_DisplayFormatAlpha(raw);
    SDL_FreeSurface(raw);
    return font->sheet != nullptr;
}

// A missing width file leaves every width 0; a short one is refused.
bool readWidths(const char* dir, BitmapFont* font) {
    bool damaged = false;
    File dat = openFontFile(dir, "font.dat", &damaged);
    if (!dat) return !damaged;
    for (int c = 0; c < GlyphCount; ++c) {
        int v = fgetc(dat.get());
        if (v == EOF) return false;
        font->widths[c] = v;
    }
    return true;
}

} // namespace

BitmapFont* loadFont(const char* dir) { return loadFontTinted(dir, 1.0f, 1.0f, 1.0f, 1.0f); }

BitmapFont* loadFontTinted(const char* dir, float red, float green, float blue, float alpha) {
    const int n = readSheetSize(dir);
    if (n == 0) return nullptr;

    BitmapFont* font = new (std::nothrow) BitmapFont{nullptr, n, n / GridCells, nullptr, nullptr};
    if (!font) return nullptr;
    font->pixels = new (std::nothrow) unsigned char[static_cast<size_t>(n) * n * BytesPerPixel];
    if (font->pixels && readCoverage(dir, font, red, green, blue, alpha) && convertSheet(font)) {
        font->widths = new (std::nothrow) int[GlyphCount]();
        if (font->widths && readWidths(dir, font)) return font;
    }
    freeFont(font);
    return nullptr;
}

void freeFont(BitmapFont* font) {
    if (!font) return;
    delete[] font->widths;
    delete[] font->pixels;
    SDL_FreeSurface(font->sheet);
    delete font;
}
