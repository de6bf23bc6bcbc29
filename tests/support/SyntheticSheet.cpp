/*
 * Produces the card pictures that tests load as files and reads drawn pixels back for comparison.
 * A cell's flat colour is computed from its number, so a test can work out what a pixel should
 * show without opening the sheet. ScratchDirectory puts the sheet where relative paths find it,
 * while bmpHeader builds only a picture's leading bytes, with no pixels behind them.
 */
#include "SyntheticSheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Red alone tells cells apart, as it grows by 4 each time: cell 10 gives (43, 170, 114), its blue
// being 370 wrapped at 256. Red reaches 255 at cell 63, so higher numbers no longer fit a byte.
Rgb syntheticCellColour(int cell) { return {3 + cell * 4, 200 - cell * 3, (cell * 37) % 256}; }

bool writeSyntheticSheet(const std::string& path, int width, int height) {
    SDL_Surface* sheet =
        SDL_CreateRGBSurface(0, width, height, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!sheet) return false;
    for (int cell = 0; sheetCellX(cell) < width; ++cell) {
        Rgb c = syntheticCellColour(cell);
        // Built anew for each cell, because SDL 1.2's SDL_FillRect writes the clipped rectangle
        // back into its argument.
        SDL_Rect r = {static_cast<Sint16>(sheetCellX(cell)), 0, CardWidth,
                      static_cast<Uint16>(height)};
        SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, c.r, c.g, c.b));
        SDL_Rect patch = {static_cast<Sint16>(sheetCellX(cell) + GreenPatchX), GreenPatchY,
                          GreenPatchSize, GreenPatchSize};
        SDL_FillRect(sheet, &patch, SDL_MapRGB(sheet->format, 0, 255, 0));
    }
    bool ok = SDL_SaveBMP(sheet, path.c_str()) == 0;
    SDL_FreeSurface(sheet);
    return ok;
}

bool writeLargerSet(const std::string& path, int scale, LargerPixel pixel) {
    const int cellWidth = CardWidth * scale, cellHeight = CardHeight * scale;
    std::string bytes(SheetSetMagic, sizeof SheetSetMagic);
    // Puts the low byte first whatever the host's byte order: 300 becomes 2C 01 00 00.
    auto put = [&bytes](Uint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(value >> (8 * i) & 0xff);
    };
    put(static_cast<Uint32>(cellWidth));
    put(static_cast<Uint32>(cellHeight));
    put(SheetCells);
    for (int cell = 0; cell < SheetCells; ++cell)
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x) {
                const Rgba p = pixel(cell, x, y);
                bytes += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r),
                          static_cast<char>(p.a)};
            }
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return out.good();
}

bool writeSyntheticLargerSet(const std::string& path, int scale) {
    return writeLargerSet(path, scale, [](int cell, int, int) {
        const Rgb c = syntheticCellColour(cell);
        return Rgba{c.r, c.g, c.b, 255};
    });
}

std::string bmpHeader(int width, int height, int bitsPerPixel, Uint32 compression,
                      Uint32 imageSize) {
    constexpr Uint32 FileHeaderSize = 14, InfoHeaderSize = 40;
    std::string out;
    auto put = [&out](Uint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>(value >> (8 * i) & 0xff);
    };
    out += "BM";
    // Counts the declared pixels though none are appended: with imageSize 1000 it says 1054, while
    // the string holds 54 bytes.
    put(FileHeaderSize + InfoHeaderSize + imageSize, 4);
    put(0, 4);
    put(FileHeaderSize + InfoHeaderSize, 4);
    put(InfoHeaderSize, 4);
    put(static_cast<Uint32>(width), 4);
    // A negative height goes out in two's complement: -2 becomes FE FF FF FF.
    put(static_cast<Uint32>(height), 4);
    put(1, 2);
    put(static_cast<Uint32>(bitsPerPixel), 2);
    put(compression, 4);
    put(imageSize, 4);
    // Resolution, colours used and colours important: none given.
    for (int field = 0; field < 4; ++field)
        put(0, 4);
    return out;
}

Rgb pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    // Rows are stepped by pitch, in bytes, since SDL may pad them.
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    int bpp = surface->format->BytesPerPixel;
    const Uint8* p = row + x * bpp;
    switch (bpp) {
    case 1:
        value = *p;
        break;
    case 2:
        value = *reinterpret_cast<const Uint16*>(p);
        break;
    case 3:
        value = p[0] | (p[1] << 8) | (p[2] << 16);
        break;
    default:
        value = *reinterpret_cast<const Uint32*>(p);
        break;
    }
    SDL_UnlockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

ScratchDirectory::ScratchDirectory(bool withSheet) {
    namespace fs = std::filesystem;
    // Has to be read before the working directory changes, or the destructor could not go back.
    previous = fs::current_path().string();
    // mkdtemp overwrites the six X's in place, so this must be a writable array.
    char pattern[] = "/tmp/solvane-test-XXXXXX";
    dir = mkdtemp(pattern);
    fs::create_directories(fs::path(dir) / "gfx");
    if (withSheet) writeSyntheticSheet(dir + "/gfx/deck_default.bmp");
    fs::current_path(dir);
}

ScratchDirectory::~ScratchDirectory() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Leaves the directory before deleting it; the error_code overloads keep a failure from
    // throwing out of the destructor.
    fs::current_path(previous, ignored);
    fs::remove_all(dir, ignored);
}
