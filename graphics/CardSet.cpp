#include "CardSet.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "SheetFile.h"
#include "SheetLayout.h"
#include "platform/RegularFile.h"

static_assert(sizeof(CardSetHeader) == SheetSetHeaderBytes, "the header as the file holds it");

namespace {

// SDL 1.2's SDL_RWclose is a macro, not a function to point at.
struct CloseStream {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using RWops = std::unique_ptr<SDL_RWops, CloseStream>;

// An open set whose header and length were found sound.
struct OpenedSet {
    RWops stream;
    int cellWidth = 0;
    int cellHeight = 0;
};

bool readHeader(SDL_RWops* stream, CardSetHeader& header) {
    if (SDL_RWread(stream, &header, sizeof header, 1) != 1) return false;
    header.cellWidth = SDL_SwapLE32(header.cellWidth);
    header.cellHeight = SDL_SwapLE32(header.cellHeight);
    header.cellCount = SDL_SwapLE32(header.cellCount);
    return true;
}

// Opens the set of `scale` and checks it; a closed stream, with SDL's error
// saying why, when it is not sound.
OpenedSet openSet(int scale) {
    const std::string path = cardSetPath(scale);
    OpenedSet set;
    RegularFile opened = openRegularFile(path.c_str());
    if (!opened.file) {
        setOpenError(opened, path.c_str());
        return set;
    }
    RWops stream(SDL_RWFromFP(opened.file, SDL_TRUE));
    if (!stream) {
        std::fclose(opened.file);
        return set;
    }
    const int width = CardWidth * scale, height = CardHeight * scale;
    const long long cellBytes = 4LL * width * height;
    CardSetHeader header;
    const char* problem = nullptr;
    if (!readHeader(stream.get(), header) ||
        std::memcmp(header.magic, SheetSetMagic, sizeof SheetSetMagic) != 0)
        problem = "is not a picture set";
    else if (header.cellWidth != Uint32(width) || header.cellHeight != Uint32(height) ||
             header.cellCount != SheetCells)
        problem = "holds cells of another size or number";
    else if (opened.size != SheetSetHeaderBytes + SheetCells * cellBytes)
        problem = "is not as long as its cells";
    if (problem) {
        SDL_SetError("%s %s", path.c_str(), problem);
        return set;
    }
    set.stream = std::move(stream);
    set.cellWidth = width;
    set.cellHeight = height;
    return set;
}

} // namespace

std::string cardSetPath(int scale) { return "gfx/deck_" + std::to_string(scale) + "x.cells"; }

int cardSetScale(int width, int height) {
    int scale = SheetLargestScale;
    for (int candidate : SheetLargeScales)
        if (candidate < scale && CardWidth * candidate >= width && CardHeight * candidate >= height)
            scale = candidate;
    return scale;
}

bool checkCardSet(int scale) { return openSet(scale).stream != nullptr; }

CardSetCells CardSetCells::read(int scale) {
    CardSetCells cells;
    OpenedSet set = openSet(scale);
    if (!set.stream) return cells;
    const size_t cellPixels = static_cast<size_t>(set.cellWidth) * set.cellHeight;
    cells.pixels.reset(new (std::nothrow) Uint32[cellPixels * SheetCells]);
    if (!cells.pixels) {
        SDL_SetError("no memory to read %s", cardSetPath(scale).c_str());
        return cells;
    }
    cells.cellWidth = set.cellWidth;
    cells.cellHeight = set.cellHeight;
    // Read in one go: a file cut short since its length was taken gives the
    // cells it still holds whole.
    const size_t read =
        SDL_RWread(set.stream.get(), cells.pixels.get(), 4, cellPixels * SheetCells);
    cells.cellsRead = static_cast<int>(read / cellPixels);
    if (!cells.holdsAll()) SDL_SetError("%s cannot be read whole", cardSetPath(scale).c_str());
    if (cells.cellsRead == 0) {
        cells.pixels.reset();
        return cells;
    }
    // The file's pixels are little-endian 0xAARRGGBB.
    for (size_t i = 0; SDL_BYTEORDER == SDL_BIG_ENDIAN && i < read; ++i)
        cells.pixels[i] = SDL_SwapLE32(cells.pixels[i]);
    return cells;
}

CardImage CardSetCells::cell(int cell) const {
    const size_t cellPixels = static_cast<size_t>(cellWidth) * cellHeight;
    return {pixels.get() + cell * cellPixels, cellWidth, cellHeight};
}
