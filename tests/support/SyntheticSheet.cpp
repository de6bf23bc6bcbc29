#include "SyntheticSheet.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

Rgb syntheticCellColour(int cell) { return {3 + cell * 4, 200 - cell * 3, (cell * 37) % 256}; }

bool writeSyntheticSheet(const std::string& path, int width, int height) {
    SDL_Surface* sheet =
        SDL_CreateRGBSurface(0, width, height, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!sheet) return false;
    for (int cell = 0; sheetCellX(cell) < width; ++cell) {
        Rgb c = syntheticCellColour(cell);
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
    SDL_Surface* set =
        SDL_CreateRGBSurface(SDL_SRCALPHA, SheetLargeColumns * cellWidth,
                             SheetLargeRows * cellHeight, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    if (!set) return false;
    SDL_FillRect(set, nullptr, 0);
    SDL_LockSurface(set);
    for (int cell = 0; cell < SheetCells; ++cell) {
        const int left = cell % SheetLargeColumns * cellWidth;
        const int top = cell / SheetLargeColumns * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(set->pixels) +
                                                    (top + y) * set->pitch) +
                          left;
            for (int x = 0; x < cellWidth; ++x) {
                const Rgba p = pixel(cell, x, y);
                row[x] = Uint32(p.a) << 24 | Uint32(p.r) << 16 | Uint32(p.g) << 8 | Uint32(p.b);
            }
        }
    }
    SDL_UnlockSurface(set);
    const bool ok = SDL_SaveBMP(set, path.c_str()) == 0;
    SDL_FreeSurface(set);
    return ok;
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
    put(FileHeaderSize + InfoHeaderSize + imageSize, 4);
    put(0, 4);
    put(FileHeaderSize + InfoHeaderSize, 4);
    put(InfoHeaderSize, 4);
    put(static_cast<Uint32>(width), 4);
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
    previous = fs::current_path().string();
    char pattern[] = "/tmp/solvane-test-XXXXXX";
    dir = mkdtemp(pattern);
    fs::create_directories(fs::path(dir) / "gfx");
    if (withSheet) writeSyntheticSheet(dir + "/gfx/deck_default.bmp");
    fs::current_path(dir);
}

ScratchDirectory::~ScratchDirectory() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(dir, ignored);
}
