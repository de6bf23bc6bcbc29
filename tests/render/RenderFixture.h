#pragma once

// Shared ground for the card, table, drag and animation tests: a dummy 800x600
// display, the synthetic card sheet, and helpers that compare whole surfaces
// pixel by pixel.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "SyntheticSheet.h"
#include "graphics/DeckSheet.h"
#include "graphics/Presenter.h"
#include "graphics/Table.h"
#include "graphics/TableBackground.h"
#include "model/KlondikePiles.h"
#include "seams/TestSeams.h"

namespace cardrender {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
const Rgb Background{TableColour.r, TableColour.g, TableColour.b};
// No cell of the synthetic sheet has red 0, so a marker with red 0 that is
// neither the table colour nor the key is never mistaken for a card.
const Rgb Marker{0, 0, 255};
const Rgb Key{SheetColourKey.r, SheetColourKey.g, SheetColourKey.b};

inline Rgb cell(int c) { return syntheticCellColour(c); }

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr makeSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurface(0, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0),
                      &SDL_FreeSurface);
}

inline void fill(SDL_Surface* s, const Rgb& c) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

inline void putPixel(SDL_Surface* s, int x, int y, const Rgb& c) {
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// Raw pixel values of a 32-bit surface, row by row.
inline std::vector<Uint32> rawPixels(SDL_Surface* s) {
    std::vector<Uint32> out;
    out.reserve(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_UnlockSurface(s);
    return out;
}

inline Uint32 rawPixel(SDL_Surface* s, int x, int y) {
    return rawPixels(s)[static_cast<size_t>(y) * s->w + x];
}

// The colours of a 32-bit surface, row by row.
inline std::vector<Rgb> colours(SDL_Surface* s) {
    std::vector<Rgb> out;
    for (Uint32 v : rawPixels(s)) {
        Uint8 r, g, b;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        out.push_back({r, g, b});
    }
    return out;
}

// Compares every pixel of `s` with what `expected` says belongs there; reports
// the number of mismatches and the first one.
inline ::testing::AssertionResult surfaceShows(SDL_Surface* s,
                                               const std::function<Rgb(int, int)>& expected) {
    std::vector<Rgb> actual = colours(s);
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Rgb& a = actual[static_cast<size_t>(y) * s->w + x];
            Rgb e = expected(x, y);
            if (a == e) continue;
            if (wrong++ == 0) first << "first at (" << x << "," << y << "): " << a << " not " << e;
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; " << first.str();
}

// Whether (px, py) is covered by the opaque part of a card picture drawn at
// (x, y): inside its 73x97 cell and outside the green patch.
inline bool opaqueAt(int px, int py, int x, int y) {
    if (px < x || px >= x + CardWidth || py < y || py >= y + CardHeight) return false;
    int cx = px - x - GreenPatchX;
    int cy = py - y - GreenPatchY;
    return !(cx >= 0 && cx < GreenPatchSize && cy >= 0 && cy < GreenPatchSize);
}

// A point inside the green patch of a picture drawn at (x, y).
inline int patchX(int x) { return x + GreenPatchX + GreenPatchSize / 2; }
inline int patchY(int y) { return y + GreenPatchY + GreenPatchSize / 2; }

// One card for Pile::append.
inline CardStack oneCard(int id, bool faceUp, int x = 0, int y = 0) {
    Card c(id);
    c.setFaceUp(faceUp);
    c.setPosition(x, y);
    CardStack s;
    s.push(c);
    return s;
}

// Puts cards (bottom first) on a pile and lays it out.
struct Dealt {
    int id;
    bool faceUp;
};
inline void put(Pile* p, std::initializer_list<Dealt> cards) {
    for (const Dealt& d : cards)
        p->append(oneCard(d.id, d.faceUp));
    p->layout();
}

inline void addColumn(Table& t, int x, int y = ColumnRowY) {
    t.addPile(Tableau, TableauFlags, TableauRules, GrabFaceUpRest, EmptyStyleSlot, x, y, 0,
              ColumnFanStep);
}
inline void addWaste(Table& t, int x = WasteX, int y = TopRowY) {
    t.addPile(Waste, WasteFlags, WasteRules, GrabTop, 0, x, y, 0, 0);
}
inline void addStock(Table& t, int x = columnX(1), int y = TopRowY) {
    t.addPile(Stock, StockFlags, 0, GrabRest, EmptyStyleRecycle, x, y, StockFanStep, StockFanStep);
}
inline void addFoundation(Table& t, int x, int y = TopRowY) {
    t.addPile(Foundation, FoundationFlags, FoundationRules, GrabTop, EmptyStyleSlot, x, y, 0, 0);
}

// A dummy display and, on request, the synthetic sheet loaded from a scratch
// directory. The card sheet's globals and the frame pacing are put back after
// every test, because the test program is shared.
class CardRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unloadDeckSheet();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(ScreenWidth, ScreenHeight, 32, 0);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        testSeams.framePacing = false;
    }

    void TearDown() override {
        unloadDeckSheet();
        scratch.reset();
        SDL_Quit();
    }

    void loadSheet(SDL_Surface* target) {
        scratch = std::make_unique<ScratchDirectory>();
        ASSERT_EQ(loadDeckSheet(target), 0) << SDL_GetError();
    }

    SDL_Surface* screen = nullptr;
    std::unique_ptr<ScratchDirectory> scratch;
    SeamsScope seams;
};

// The presenter of one TestTable, made before the table that holds it.
struct OwnPresenter {
    Presenter ownPresenter;
};

// A table on the given screen, with a presenter of its own, that releases a
// drag image left behind by a failing test.
struct TestTable : OwnPresenter, Table {
    explicit TestTable(SDL_Surface* display) : Table(ownPresenter) { setScreen(display); }
    ~TestTable() {
        if (dragImage) SDL_FreeSurface(dragImage);
    }
};

// What a full repaint of the table shows now; the screen is left as it was.
inline std::vector<Rgb> freshPaint(Table& t) {
    SDL_Surface* s = t.screen;
    std::vector<Uint32> before = rawPixels(s);
    t.drawWithoutFlip();
    std::vector<Rgb> painted = colours(s);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    &before[static_cast<size_t>(y) * s->w], s->w * sizeof(Uint32));
    SDL_UnlockSurface(s);
    return painted;
}

inline ::testing::AssertionResult shows(SDL_Surface* s, const std::vector<Rgb>& picture) {
    return surfaceShows(s,
                        [&](int x, int y) { return picture[static_cast<size_t>(y) * s->w + x]; });
}

// The display with the sheet loaded for it and a table painting on it.
class TableRenderTest : public CardRenderTest {
  protected:
    void SetUp() override {
        CardRenderTest::SetUp();
        if (HasFatalFailure()) return;
        loadSheet(screen);
        if (HasFatalFailure()) return;
        table = std::make_unique<TestTable>(screen);
        ASSERT_NE(table->savedScreen, nullptr);
    }

    void TearDown() override {
        table.reset();
        CardRenderTest::TearDown();
    }

    std::unique_ptr<TestTable> table;
};

} // namespace cardrender
