/*
 * Resizes a sheet of cells with alpha into one of w x h cells whose clear pixels hold the colour
 * key, averaging by covered area. boxTaps works out, for one axis, which input pixels each output
 * pixel covers and their shares. reduceCardSheet then takes one cell at a time: it reduces every
 * input row across into a float buffer, combines those rows downwards, and only then keys the
 * result. Taps stay within one cell, so neighbouring cells never bleed into each other.
 */
#include "SheetReduction.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "SheetKeying.h"

namespace {

// What each output pixel along one axis takes from the input: input pixels
// [first, first + count) with their weights, which add up to 1. Output pixel i
// covers input span [i * in / out, (i + 1) * in / out).
struct Taps {
    // Indexed by output pixel, as is count; weights is one flat run, so readers walk it in step
    // with the pixels.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // count[i] weights for each i, in order
};

Taps boxTaps(int in, int out) {
    Taps taps;
    const double step = static_cast<double>(in) / out;
    for (int i = 0; i < out; ++i) {
        // The covered span's ends, exactly: [i * in / out, (i + 1) * in / out).
        const long long begin = static_cast<long long>(i) * in;
        // Positions are kept multiplied by out, so the ends are whole numbers and no rounding can
        // shift a span.
        const long long end = static_cast<long long>(i + 1) * in;
        const int first = static_cast<int>(begin / out);
        // Rounded up, so a partly covered last pixel is included; for the last output pixel this
        // is exactly in.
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

// Colour already scaled by coverage; all four run from 0 to 255.
struct Premultiplied {
    float r, g, b, a;
};

} // namespace

// Returns a new surface the caller must free, or null when the input has no 32-bit pixels with
// alpha, a size is not positive, or memory runs out. The input is expected as a grid of
// SheetLargeColumns by SheetLargeRows equal cells.
SDL_Surface* reduceCardSheet(SDL_Surface* from, int w, int h) {
    const SDL_PixelFormat* f = from->format;
    if (f->BytesPerPixel != 4 || f->Amask == 0 || w <= 0 || h <= 0) return nullptr;
    const int cellWidth = from->w / SheetLargeColumns;
    const int cellHeight = from->h / SheetLargeRows;
    // No alpha mask: transparency is carried by the key colour alone, which is written into the
    // pixels but not set on the surface here.
    SDL_Surface* to = SDL_CreateRGBSurface(0, w * SheetLargeColumns, h * SheetLargeRows, 32,
                                           0xff0000, 0x00ff00, 0x0000ff, 0);
    if (!to) return nullptr;
    const Taps across = boxTaps(cellWidth, w);
    const Taps down = boxTaps(cellHeight, h);
    // One cell's input rows, already reduced across.
    std::unique_ptr<Premultiplied[]> rows(new (std::nothrow)
                                              Premultiplied[static_cast<size_t>(cellHeight) * w]);
    if (!rows) {
        SDL_FreeSurface(to);
        return nullptr;
    }

    SDL_LockSurface(from);
    SDL_LockSurface(to);
    // The 57 cells leave the last 7 places of the 8 x 8 grid unwritten.
    for (int cell = 0; cell < SheetCells; ++cell) {
        const SheetRim rim = sheetRimOf(cell);
        const int column = cell % SheetLargeColumns, row = cell / SheetLargeColumns;
        for (int y = 0; y < cellHeight; ++y) {
            const Uint32* in =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                (row * cellHeight + y) * from->pitch) +
                column * cellWidth;
            Premultiplied* out = &rows[static_cast<size_t>(y) * w];
            const float* weight = across.weights.data();
            for (int x = 0; x < w; ++x) {
                Premultiplied sum = {0, 0, 0, 0};
                for (int k = 0; k < across.count[x]; ++k, ++weight) {
                    const Uint32 p = in[across.first[x] + k];
                    const float a = static_cast<float>((p & f->Amask) >> f->Ashift);
                    // Weighting colour by coverage keeps clear pixels from tinting the mean. An
                    // opaque red of 200 and a clear pixel, half each, sum to r = 100 and a =
                    // 127.5; keying a cut rim divides the coverage out and gets 200 back.
                    const float wa = *weight * a / 255.0f;
                    sum.r += wa * static_cast<float>((p & f->Rmask) >> f->Rshift);
                    sum.g += wa * static_cast<float>((p & f->Gmask) >> f->Gshift);
                    sum.b += wa * static_cast<float>((p & f->Bmask) >> f->Bshift);
                    sum.a += *weight * a;
                }
                out[x] = sum;
            }
        }
        const float* weight = down.weights.data();
        for (int y = 0; y < h; ++y) {
            Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                                    (row * h + y) * to->pitch) +
                          column * w;
            const float* rowWeights = weight;
            for (int x = 0; x < w; ++x) {
                Premultiplied sum = {0, 0, 0, 0};
                // Each pixel of this output row starts again at the row's first weight; weight
                // itself moves on only once the row is done.
                const float* wy = rowWeights;
                for (int k = 0; k < down.count[y]; ++k, ++wy) {
                    const Premultiplied& p = rows[static_cast<size_t>(down.first[y] + k) * w + x];
                    sum.r += *wy * p.r;
                    sum.g += *wy * p.g;
                    sum.b += *wy * p.b;
                    sum.a += *wy * p.a;
                }
                // Keyed after both passes, because a pixel is kept or cut by its total coverage.
                const SheetRgb c = keyedSheetPixel(sum.r, sum.g, sum.b, sum.a, rim);
                out[x] = Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
            }
            weight += down.count[y];
        }
    }
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
    return to;
}
