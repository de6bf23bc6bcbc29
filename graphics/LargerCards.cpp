/*
 * Scales card pictures by area averaging, one cell at a time, into a single surface that holds
 * them all. prepareLargerCards opens and checks the set's file and allocates the surface;
 * makeLargerCard then reads a cell into cellPixels, and reduceCardCell averages it, keys it and
 * writes it to the cell's place. enlargeSheetCard feeds the same reduction from the 800x600 sheet
 * and does not touch the set's file. After closeLargerSet no more cards can be made from the set,
 * while the finished ones last until freeLargerCards.
 */
#include "LargerCards.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "DeckSheet.h"
#include "SheetKeying.h"
#include "platform/RegularFile.h"

namespace {

// What each output pixel along one axis takes from the input: input pixels
// [first, first + count) with their weights, which add up to 1. Output pixel i
// covers input span [i * in / out, (i + 1) * in / out).
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // count[i] weights for each i, in order
};

// Works in units of 1 / out of an input pixel, so that the span ends are whole numbers and
// neighbouring spans meet exactly. For in = 150 and out = 100, output pixel 1 covers 150 to 300 in
// those units: first is 1, pastLast is 3, and the weights are 50 / 100 / 1.5 = 1/3 and 100 / 100 /
// 1.5 = 2/3. The same sums enlarge when out is larger than in.
Taps boxTaps(int in, int out) {
    Taps taps;
    const double step = static_cast<double>(in) / out;
    for (int i = 0; i < out; ++i) {
        // The covered span's ends, exactly: [i * in / out, (i + 1) * in / out).
        const long long begin = static_cast<long long>(i) * in;
        const long long end = static_cast<long long>(i + 1) * in;
        const int first = static_cast<int>(begin / out);
        const int pastLast = static_cast<int>((end + out - 1) / out);
        taps.first.push_back(first);
        taps.count.push_back(pastLast - first);
        for (int p = first; p < pastLast; ++p) {
            const double from = std::max<double>(begin, static_cast<double>(p) * out);
            const double to = std::min<double>(end, static_cast<double>(p + 1) * out);
            taps.weights.push_back(static_cast<float>((to - from) / out / step));
        }
    }
    return taps;
}

// A pixel's colour premultiplied by its coverage, and the coverage, all in
// units of 1 / 255 of the 0-255 scale: r * a for the colour, a * 255 for the
// coverage, so that no division is made per input pixel.
struct Premultiplied {
    // A half-covered full red, 0x80ff0000, gives r = 128 * 255 = 32640 and a = 32640; multiplied
    // by 1 / 255 at the end, both become 128.
    float r, g, b, a;
};

// A 4-byte field of the set's header, as it lies in the file.
Uint32 field(const Uint8* bytes) {
    // Copied rather than read through a Uint32 pointer, for which a byte array need not be
    // aligned. The value keeps the file's byte order; the caller swaps it.
    Uint32 value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Averages across first and then down, which gives the same area weights as a single
// two-dimensional pass. The card's size is that of `to` divided by its columns and rows, so `to`
// must hold whole cells. Returns false, with nothing written and no SDL error set here, when a row
// buffer cannot be had.
bool reduceCardCell(const Uint32* from, int cellWidth, int cellHeight, SDL_Surface* to, int cell) {
    const int w = to->w / SheetLargeColumns;
    const int h = to->h / SheetLargeRows;
    const Taps across = boxTaps(cellWidth, w);
    const Taps down = boxTaps(cellHeight, h);
    // An output pixel takes a few input rows, reduced across, kept in turn in
    // a ring small enough to stay in the processor's nearest cache.
    int ringRows = 1;
    // The ring must hold the tallest span. A span's rows are consecutive, so with ringRows = 3,
    // rows 4, 5 and 6 lie in places 1, 2 and 0 and none overwrites another.
    for (int count : down.count)
        ringRows = std::max(ringRows, count);
    std::unique_ptr<Premultiplied[]> input(new (std::nothrow) Premultiplied[cellWidth]);
    std::unique_ptr<Premultiplied[]> ring(new (std::nothrow)
                                              Premultiplied[static_cast<size_t>(ringRows) * w]);
    std::unique_ptr<Premultiplied[]> sum(new (std::nothrow) Premultiplied[w]);
    if (!input || !ring || !sum) return false;

    SDL_LockSurface(to);
    const SheetRim rim = sheetRimOf(cell);
    const int column = cell % SheetLargeColumns, line = cell / SheetLargeColumns;
    // Reduces input row y across, into its place in the ring.
    auto reduceAcross = [&](int y) {
        const Uint32* in = from + static_cast<size_t>(y) * cellWidth;
        for (int x = 0; x < cellWidth; ++x) {
            const Uint32 p = in[x];
            const float a = static_cast<float>(p >> 24);
            input[x] = {a * static_cast<float>((p >> 16) & 0xff),
                        a * static_cast<float>((p >> 8) & 0xff), a * static_cast<float>(p & 0xff),
                        a * 255.0f};
        }
        Premultiplied* out = &ring[static_cast<size_t>(y % ringRows) * w];
        const float* weight = across.weights.data();
        for (int x = 0; x < w; ++x) {
            Premultiplied total = {0, 0, 0, 0};
            const Premultiplied* taken = &input[across.first[x]];
            for (int k = 0; k < across.count[x]; ++k, ++weight) {
                total.r += *weight * taken[k].r;
                total.g += *weight * taken[k].g;
                total.b += *weight * taken[k].b;
                total.a += *weight * taken[k].a;
            }
            out[x] = total;
        }
    };
    int reducedRows = 0;
    const float* weight = down.weights.data();
    for (int y = 0; y < h; ++y) {
        const int first = down.first[y], count = down.count[y];
        // Spans follow each other without gaps, so each input row is reduced once, in order; a row
        // that two output rows share is still in the ring for the second.
        while (reducedRows < first + count)
            reduceAcross(reducedRows++);
        std::fill(sum.get(), sum.get() + w, Premultiplied{0, 0, 0, 0});
        for (int k = 0; k < count; ++k) {
            const Premultiplied* in = &ring[static_cast<size_t>((first + k) % ringRows) * w];
            const float wy = weight[k];
            for (int x = 0; x < w; ++x) {
                sum[x].r += wy * in[x].r;
                sum[x].g += wy * in[x].g;
                sum[x].b += wy * in[x].b;
                sum[x].a += wy * in[x].a;
            }
        }
        weight += count;
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                                (line * h + y) * to->pitch) +
                      column * w;
        constexpr float Unit = 1.0f / 255;
        for (int x = 0; x < w; ++x) {
            const SheetRgb c = keyedSheetPixel(sum[x].r * Unit, sum[x].g * Unit, sum[x].b * Unit,
                                               sum[x].a * Unit, rim);
            out[x] = Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
        }
    }
    SDL_UnlockSurface(to);
    return true;
}

// Whether the set still begins as a picture set: one zeroed or overwritten in
// place after it was checked no longer does.
bool stillASet(FILE* set) {
    Uint8 magic[sizeof SheetSetMagic];
    return fseeko(set, 0, SEEK_SET) == 0 && fread(magic, 1, sizeof magic, set) == sizeof magic &&
           std::memcmp(magic, SheetSetMagic, sizeof magic) == 0;
}

} // namespace

LargerCards prepareLargerCards(int width, int height) {
    // Starts from the largest set, which is kept when no smaller one covers the card both ways.
    int scale = SheetLargestScale;
    for (int candidate : SheetLargeScales)
        if (candidate < scale && CardWidth * candidate >= width && CardHeight * candidate >= height)
            scale = candidate;
    const char* path = scale == SheetLargestScale ? DeckSheet4xPath : DeckSheet2xPath;
    LargerCards prepared;
    prepared.path = path;
    prepared.width = width;
    prepared.height = height;
    prepared.setWidth = CardWidth * scale;
    prepared.setHeight = CardHeight * scale;
    RegularFile opened = openRegularFile(path);
    if (!opened.file) {
        setOpenError(opened, path);
        return prepared;
    }
    Uint8 head[SheetSetHeaderBytes];
    const bool read = fread(head, 1, sizeof head, opened.file) == sizeof head;
    const long long cellBytes = 4LL * prepared.setWidth * prepared.setHeight;
    // The length is compared last, once the header has shown that the cells have the size
    // cellBytes is worked out from.
    const char* problem = nullptr;
    if (!read || std::memcmp(head, SheetSetMagic, sizeof SheetSetMagic) != 0)
        problem = "is not a picture set";
    else if (SDL_SwapLE32(field(head + 8)) != Uint32(prepared.setWidth) ||
             SDL_SwapLE32(field(head + 12)) != Uint32(prepared.setHeight) ||
             SDL_SwapLE32(field(head + 16)) != SheetCells)
        problem = "holds cells of another size or number";
    else if (opened.size != SheetSetHeaderBytes + SheetCells * cellBytes)
        problem = "is not as long as its cells";
    if (problem) {
        SDL_SetError("%s %s", path, problem);
        std::fclose(opened.file);
        return prepared;
    }
    const int pitch = width * SheetLargeColumns * 4;
    prepared.cardPixels = std::calloc(static_cast<size_t>(pitch) * height * SheetLargeRows, 1);
    if (prepared.cardPixels)
        prepared.cards =
            SDL_CreateRGBSurfaceFrom(prepared.cardPixels, width * SheetLargeColumns,
                                     height * SheetLargeRows, 32, pitch, 0xff0000, 0xff00, 0xff, 0);
    prepared.cellPixels =
        new (std::nothrow) Uint32[static_cast<size_t>(prepared.setWidth) * prepared.setHeight];
    if (!prepared.cards || !prepared.cellPixels) {
        SDL_SetError("no memory for the cards of %s", path);
        // Handed over first so that freeLargerCards closes the file too; it also resets the
        // struct, path and sizes included.
        prepared.set = opened.file;
        freeLargerCards(prepared);
        return prepared;
    }
    prepared.set = opened.file;
    return prepared;
}

// Needs a set still open from prepareLargerCards and a cell from 0 to SheetCells - 1: after
// closeLargerSet both the file and cellPixels are null.
bool makeLargerCard(LargerCards& cards, int cell) {
    const size_t pixelCount = static_cast<size_t>(cards.setWidth) * cards.setHeight;
    Uint32* pixels = cards.cellPixels;
    const long long at = SheetSetHeaderBytes + 4LL * cell * static_cast<long long>(pixelCount);
    // Tested for each card, because a file overwritten with zeros in place keeps its length and
    // would still read in full.
    if (!stillASet(cards.set)) {
        SDL_SetError("%s is no longer a picture set", cards.path);
        return false;
    }
    if (fseeko(cards.set, static_cast<off_t>(at), SEEK_SET) != 0 ||
        fread(pixels, 4, pixelCount, cards.set) != pixelCount) {
        SDL_SetError("%s cannot be read any more", cards.path);
        return false;
    }
    // The file's pixels are little-endian 0xAARRGGBB.
    for (size_t i = 0; SDL_BYTEORDER == SDL_BIG_ENDIAN && i < pixelCount; ++i)
        pixels[i] = SDL_SwapLE32(pixels[i]);
    if (reduceCardCell(pixels, cards.setWidth, cards.setHeight, cards.cards, cell)) return true;
    SDL_SetError("no memory for the cards of %s", cards.path);
    return false;
}

// The sheet is taken as one row of cells, so cell n starts at x = n * CardWidth. No SDL error is
// set here on failure.
bool enlargeSheetCard(LargerCards& cards, SDL_Surface* sheet, int cell) {
    if (!sheet || !cards.cards || sheet->format->BytesPerPixel != 4 ||
        sheet->w < (cell + 1) * CardWidth || sheet->h < CardHeight)
        return false;
    std::unique_ptr<Uint32[]> pixels(new (std::nothrow) Uint32[CardWidth * CardHeight]);
    if (!pixels) return false;
    // The sheet's key colour is a clear pixel; every other one is opaque.
    const Uint32 key =
        SDL_MapRGB(sheet->format, SheetColourKey.r, SheetColourKey.g, SheetColourKey.b) & 0xffffff;
    SDL_LockSurface(sheet);
    for (int y = 0; y < CardHeight; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
                                static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch) +
                            cell * CardWidth;
        for (int x = 0; x < CardWidth; ++x) {
            const Uint32 colour = row[x] & 0xffffff;
            // A key pixel becomes 0, with no coverage, so the key colour adds nothing to the
            // averages along a card's edge.
            pixels[y * CardWidth + x] = colour == key ? 0 : 0xff000000 | colour;
        }
    }
    SDL_UnlockSurface(sheet);
    return reduceCardCell(pixels.get(), CardWidth, CardHeight, cards.cards, cell);
}

// May be called twice, since each pointer is cleared once released; freeLargerCards relies on
// that.
void closeLargerSet(LargerCards& cards) {
    if (cards.set) std::fclose(cards.set);
    cards.set = nullptr;
    delete[] cards.cellPixels;
    cards.cellPixels = nullptr;
}

void freeLargerCards(LargerCards& cards) {
    closeLargerSet(cards);
    if (cards.cards) SDL_FreeSurface(cards.cards);
    // Freed after the surface, which only borrows these pixels. Resetting the struct then leaves
    // no pointer to freed memory.
    std::free(cards.cardPixels);
    cards = LargerCards();
}
