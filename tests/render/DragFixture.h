#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "CardQueries.h"
#include "RenderFixture.h"

// What the drag-and-drop tests share: cards as they lie, a column to lift
// from, and the picture a drag step must leave on the screen.

namespace cardrender {

using DragDropTest = TableRenderTest;

struct Placed {
    int id;
    bool faceUp;
    int x, y;
    bool operator==(const Placed& o) const {
        return id == o.id && faceUp == o.faceUp && x == o.x && y == o.y;
    }
};

inline std::vector<Placed> contentsOf(const Pile* p) {
    std::vector<Placed> out;
    for (int i = 0; i < p->size(); ++i) {
        const Card& c = p->cards()[i];
        out.push_back({c.id, c.faceUp, c.x, c.y});
    }
    return out;
}

// A column at (35, 137): two face-down cards under three face-up ones, at
// y = 137, 153, 169, 185 and 201.
inline void addFiveCardColumn(Table& t) {
    addColumn(t, 35);
    put(t.pile(t.pileCount() - 1), {{12, false}, {24, false}, {10, true}, {48, true}, {8, true}});
}
constexpr int FifthCardY = 201;

// A picture drawn into the drag image: the sheet cell and its corner.
struct Layer {
    int cell;
    int x, y;
};

inline Rgb topLayerAt(const std::vector<Layer>& layers, int x, int y, const Rgb& elsewhere) {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (opaqueAt(x, y, it->x, it->y)) return cell(it->cell);
    return elsewhere;
}

// Expects the screen to show the saved copy with the drag image over it at
// dragRect, its green pixels letting the saved copy through.
inline ::testing::AssertionResult showsImageOverSavedCopy(Table& t) {
    std::vector<Rgb> saved = colours(t.savedScreen);
    std::vector<Rgb> image = colours(t.dragImage);
    const int w = t.dragImage->w;
    const int h = t.dragImage->h;
    return surfaceShows(t.screen, [&](int x, int y) {
        int ix = x - t.dragRect.x;
        int iy = y - t.dragRect.y;
        if (ix >= 0 && ix < w && iy >= 0 && iy < h) {
            const Rgb& p = image[static_cast<size_t>(iy) * w + ix];
            if (!(p == Key)) return p;
        }
        return saved[static_cast<size_t>(y) * ScreenWidth + x];
    });
}

} // namespace cardrender
