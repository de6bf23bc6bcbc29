#include "CardResize.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// What each output pixel along one axis takes from the input: input pixels
// [first, first + count) with their weights, which add up to 1. Output pixel i
// covers input span [i * in / out, (i + 1) * in / out).
struct Taps {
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
    float r, g, b, a;
};

void premultiplyRow(const Uint32* in, int width, Premultiplied* out) {
    for (int x = 0; x < width; ++x) {
        const Uint32 p = in[x];
        const float a = static_cast<float>(p >> 24);
        out[x] = {a * static_cast<float>((p >> 16) & 0xff), a * static_cast<float>((p >> 8) & 0xff),
                  a * static_cast<float>(p & 0xff), a * 255.0f};
    }
}

// One row reduced across: each output pixel the weighted sum of its taps.
void reduceAcross(const Premultiplied* in, const Taps& across, Premultiplied* out) {
    const float* weight = across.weights.data();
    for (size_t x = 0; x < across.first.size(); ++x) {
        Premultiplied total = {0, 0, 0, 0};
        const Premultiplied* taken = &in[across.first[x]];
        for (int k = 0; k < across.count[x]; ++k, ++weight) {
            total.r += *weight * taken[k].r;
            total.g += *weight * taken[k].g;
            total.b += *weight * taken[k].b;
            total.a += *weight * taken[k].a;
        }
        out[x] = total;
    }
}

// One reduced row's share of an output row, reducing down.
void addRowDown(const Premultiplied* row, float weight, int width, Premultiplied* sum) {
    for (int x = 0; x < width; ++x) {
        sum[x].r += weight * row[x].r;
        sum[x].g += weight * row[x].g;
        sum[x].b += weight * row[x].b;
        sum[x].a += weight * row[x].a;
    }
}

void keyRow(const Premultiplied* sum, int width, SheetRim rim, Uint32* out) {
    constexpr float Unit = 1.0f / 255;
    for (int x = 0; x < width; ++x) {
        const SheetRgb c = keyedSheetPixel(sum[x].r * Unit, sum[x].g * Unit, sum[x].b * Unit,
                                           sum[x].a * Unit, rim);
        out[x] = Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
    }
}

int mostTaps(const Taps& taps) {
    int most = 1;
    for (int count : taps.count)
        most = std::max(most, count);
    return most;
}

} // namespace

bool resizeCard(const CardImage& from, SDL_Surface* to, const SDL_Rect& place, SheetRim rim) {
    const int w = place.w, h = place.h;
    const Taps across = boxTaps(from.width, w);
    const Taps down = boxTaps(from.height, h);
    // An output row takes a few input rows, reduced across, kept in turn in a
    // ring small enough to stay in the processor's nearest cache.
    const int ringRows = mostTaps(down);
    std::unique_ptr<Premultiplied[]> input(new (std::nothrow) Premultiplied[from.width]);
    std::unique_ptr<Premultiplied[]> ring(new (std::nothrow)
                                              Premultiplied[static_cast<size_t>(ringRows) * w]);
    std::unique_ptr<Premultiplied[]> sum(new (std::nothrow) Premultiplied[w]);
    if (!input || !ring || !sum) return false;
    auto ringRow = [&](int y) { return &ring[static_cast<size_t>(y % ringRows) * w]; };

    SDL_LockSurface(to);
    int reducedRows = 0;
    const float* weight = down.weights.data();
    for (int y = 0; y < h; ++y) {
        const int first = down.first[y], count = down.count[y];
        for (; reducedRows < first + count; ++reducedRows) {
            premultiplyRow(from.pixels + static_cast<size_t>(reducedRows) * from.width, from.width,
                           input.get());
            reduceAcross(input.get(), across, ringRow(reducedRows));
        }
        std::fill(sum.get(), sum.get() + w, Premultiplied{0, 0, 0, 0});
        for (int k = 0; k < count; ++k)
            addRowDown(ringRow(first + k), weight[k], w, sum.get());
        weight += count;
        keyRow(
            sum.get(), w, rim,
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + (place.y + y) * to->pitch) +
                place.x);
    }
    SDL_UnlockSurface(to);
    return true;
}
