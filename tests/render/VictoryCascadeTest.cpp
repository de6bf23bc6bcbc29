/*
 * Plays the victory cascade under a fixed seed and compares its frames with throws worked out here
 * from the same rand() sequence. A stop function installed in testSeams is asked before each
 * frame, which makes it both the frame counter and the place where the screen is read. Recording
 * runs blank the screen between frames to see each card alone; the others let the pictures pile
 * up. The expected values hold only while throwsFor draws its numbers in the cascade's own order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "ShownPictures.h"
#include "graphics/VictoryCascade.h"
#include "seams/TestSeams.h"

namespace cardrender {
namespace {

constexpr int Floor = ScreenHeight - CardHeight; // where a bouncing card rests

// A card as the cascade throws it, before its first frame.
struct Thrown {
    int id;
    int x, y;
    int dx;
};

// The first `count` throws of a cascade seeded with `seed`: four rand() draws
// each, for the direction, the card, x and y.
std::vector<Thrown> throwsFor(unsigned seed, int count) {
    std::srand(seed);
    std::vector<Thrown> out;
    for (int i = 0; i < count; ++i) {
        Thrown t;
        // The order of these four draws is part of the expectation: swapping two lines would give
        // each field the other's random number.
        t.dx = std::rand() % 2 == 0 ? 4 : -4;
        t.id = std::rand() % 51;
        t.x = std::rand() % ScreenWidth;
        // Halving after the remainder starts a card in the upper half of the screen, and both 0
        // and 1 give y = 0.
        t.y = (std::rand() % ScreenHeight) / 2;
        out.push_back(t);
    }
    return out;
}

// Returns the smallest seed whose first `cards` throws satisfy `wanted`, or 0 if there is none.
// The search starts at 1, so 0 can't be a match, and callers assert on it before they play. Each
// try reseeds the global rand().
unsigned findSeed(int cards, const std::function<bool(const std::vector<Thrown>&)>& wanted) {
    for (unsigned seed = 1; seed < 10000000; ++seed)
        if (wanted(throwsFor(seed, cards))) return seed;
    return 0;
}

// What one frame left on an otherwise blank screen: the bounds of the
// picture, the card's corner worked out from them, and its colour.
struct Seen {
    bool any = false;
    // With right and bottom at -1 the bounds are empty; they mean something only once `any` is
    // set.
    int left = 0, top = 0, right = -1, bottom = -1;
    Rgb colour{0, 0, 0};
    // A card cut by the left edge shows bounds that start at 0 and are narrower than a card, so
    // its corner is counted back from the right side. With only column 0 visible, x is 0 - 73 + 1
    // = -72. A card cut by the right edge still shows its true left side.
    int x() const {
        return (left == 0 && right - left + 1 < CardWidth) ? right - CardWidth + 1 : left;
    }
    int y() const {
        return (top == 0 && bottom - top + 1 < CardHeight) ? bottom - CardHeight + 1 : top;
    }
};

// Scans downwards, so the first pixel that isn't blank gives the top row and the latest one the
// bottom row. Its column need not be the leftmost, hence the min and max for the sides. One pixel
// is enough for the colour, as these tests expect a card to show a single cell colour.
Seen look(SDL_Surface* s) {
    const Uint32 blank = SDL_MapRGB(s->format, Marker.r, Marker.g, Marker.b);
    std::vector<Uint32> raw = rawPixels(s);
    Seen seen;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = raw[static_cast<size_t>(y) * s->w + x];
            if (v == blank) continue;
            if (!seen.any) {
                Uint8 r, g, b;
                SDL_GetRGB(v, s->format, &r, &g, &b);
                seen.colour = {r, g, b};
                seen.any = true;
                seen.left = x;
                seen.top = y;
            }
            seen.left = std::min(seen.left, x);
            seen.right = std::max(seen.right, x);
            seen.bottom = y;
        }
    return seen;
}

// The inverse of cell(): the card id whose colour this is, or -1 if no cell has it.
int cellOf(const Rgb& c) {
    for (int i = 0; i < SheetCells; ++i)
        if (cell(i) == c) return i;
    return -1;
}

// The stop probe: lets `frames` frames run. While recording it also blanks the
// screen before each frame and keeps what the frame before drew.
struct Probe {
    SDL_Surface* screen = nullptr;
    int frames = 0;
    // Runs one ahead of the frames drawn, since the first question comes before the first frame.
    int calls = 0;
    bool recording = false;
    std::vector<Seen> seen; // seen[k] is frame k + 1
};
Probe probe;

// With frames = 2 the calls answer false, false, true. Call 1 has no earlier frame to keep, and
// call 3 keeps frame 2 before it stops, so `seen` ends with exactly two entries. That last call
// blanks the screen as well, so after a recording run only `seen` tells what was drawn.
bool probeStops() {
    ++probe.calls;
    if (probe.recording) {
        if (probe.calls > 1) probe.seen.push_back(look(probe.screen));
        fill(probe.screen, Marker);
    }
    return probe.calls > probe.frames;
}

class VictoryCascadeTest : public CardRenderTest {
  protected:
    Presenter presenter;

    void SetUp() override {
        CardRenderTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // check before it uses the screen.
        if (HasFatalFailure()) return;
        loadSheet(screen);
        testSeams.cascadeStop = probeStops;
    }

    void TearDown() override {
        // Drops the pointer to the screen and the recorded frames before the base class tears
        // down.
        probe = Probe();
        CardRenderTest::TearDown();
    }

    // Starts from a fresh probe and a blank screen, so runs don't affect each other; whatever an
    // earlier run left in `probe.seen` is gone. Returns the cascade's own result, -1 in the runs
    // here, which the probe stops.
    int play(unsigned seed, int frames, bool recording) {
        probe = Probe();
        probe.screen = screen;
        probe.frames = frames;
        probe.recording = recording;
        // The seed reaches the cascade as the current time, so it must match the one given to
        // throwsFor.
        testSeams.fixedTime = static_cast<std::time_t>(seed);
        fill(screen, Marker);
        return playVictoryCascade(presenter);
    }
};

TEST_F(VictoryCascadeTest, AButtonAlreadyDownEndsItBeforeAnythingIsDrawn) {
    EXPECT_EQ(play(1234, 0, false), -1);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(surfaceShows(screen, [](int, int) { return Marker; }));
}

TEST_F(VictoryCascadeTest, TheFirstFrameShowsTheFirstThrowMovedOneStep) {
    bool left = false, right = false;
    for (unsigned seed : {1u, 2u, 3u, 42u, 2024u, 99999u, 1700000000u}) {
        const Thrown first = throwsFor(seed, 1)[0];
        (first.dx < 0 ? left : right) = true;

        EXPECT_EQ(play(seed, 1, false), -1) << "seed " << seed;

        EXPECT_EQ(probe.calls, 2) << "seed " << seed;
        EXPECT_TRUE(surfaceShows(screen,
                                 [&](int x, int y) {
                                     // The speed grows from 0 to 1 before the card moves, so even
                                     // the first frame is one row lower than the throw.
                                     return opaqueAt(x, y, first.x + first.dx, first.y + 1)
                                                ? cell(first.id)
                                                : Marker;
                                 }))
            << "seed " << seed;
    }
    EXPECT_TRUE(left && right) << "the seeds should throw both ways";
}

// Speed grows by 1 a frame, so after k frames a card from y = 0 is at k(k + 1) / 2: 496 at frame
// 31. Frame 32 would reach 528, past Floor at 503, so the card is put on Floor and its speed 32
// becomes 25, four fifths rounded down. The next frame rises by 24, as gravity takes 1 first. It
// is back at Floor in frame 81 and bounces in 82, where 25 becomes 20.
TEST_F(VictoryCascadeTest, ACardThrownFromTheTopLosesAFifthOfItsSpeedAtEachBounce) {
    const int frames = 83;
    const unsigned seed = findSeed(1, [&](const std::vector<Thrown>& t) {
        if (t[0].y != 0) return false;
        // Keeps the whole card on the screen for all 83 frames, 332 columns of travel, so that it
        // isn't replaced by another throw before the second bounce.
        return t[0].dx > 0 ? t[0].x + 4 * frames + CardWidth <= ScreenWidth
                           : t[0].x - 4 * frames >= 0;
    });
    ASSERT_NE(seed, 0u);
    const Thrown first = throwsFor(seed, 1)[0];

    EXPECT_EQ(play(seed, frames, true), -1);
    ASSERT_EQ(probe.seen.size(), static_cast<size_t>(frames));

    struct Row {
        const char* what;
        int frame;
        int y;
    };
    const Row rows[] = {
        {"falling from rest", 1, 1},
        {"last frame of the fall", 31, 496},
        {"first bounce, speed 32, rests on the bottom edge", 32, Floor},
        {"leaves at 25", 33, Floor - 24},
        {"second bounce, speed 25", 82, Floor},
        {"leaves at 20", 83, Floor - 19},
    };
    for (const Row& row : rows) {
        const Seen& s = probe.seen[static_cast<size_t>(row.frame - 1)];
        ASSERT_TRUE(s.any) << row.what;
        EXPECT_EQ(s.x(), first.x + first.dx * row.frame) << row.what;
        EXPECT_EQ(s.y(), row.y) << row.what;
        EXPECT_EQ(s.colour, cell(first.id)) << row.what;
    }
    for (int k = 1; k < 32; ++k)
        EXPECT_EQ(probe.seen[static_cast<size_t>(k - 1)].y(), k * (k + 1) / 2) << "frame " << k;
    EXPECT_EQ(probe.seen[31].bottom, ScreenHeight - 1);
}

// From x = 0 leftwards, frame 18 puts the card at -72 with one of its 73 columns showing, and
// frame 19 at -76 with none. From x = 3, frame 19 gives -73, whose right edge is exactly 0, and
// that already counts as gone. A card that reaches x = ScreenWidth in its first frame is never
// seen, yet still uses up that frame.
TEST_F(VictoryCascadeTest, ACardThatHasLeftIsFollowedByTheNextThrow) {
    struct Row {
        const char* what;
        std::function<bool(const Thrown&)> first;
        int framesOnScreen; // frames of the first card in which some of it shows
        int lastFrame;      // its last frame, after which the next card comes
    };
    const Row rows[] = {
        {"from x = 0 leftwards", [](const Thrown& t) { return t.x == 0 && t.dx < 0; }, 18, 19},
        {"from x = 3 leftwards, ending with its right edge at 0",
         [](const Thrown& t) { return t.x == 3 && t.dx < 0; }, 18, 19},
        {"from 4 columns before the right edge rightwards",
         [](const Thrown& t) { return t.x == ScreenWidth - 4 && t.dx > 0; }, 0, 1},
        {"from the last column rightwards",
         [](const Thrown& t) { return t.x == ScreenWidth - 1 && t.dx > 0; }, 0, 1},
    };
    for (const Row& row : rows) {
        const unsigned seed = findSeed(2, [&](const std::vector<Thrown>& t) {
            const int secondX = t[1].x + t[1].dx;
            // The second card must be whole in its first frame, or its corner could not be checked
            // from a full picture.
            return row.first(t[0]) && secondX >= 0 && secondX + CardWidth <= ScreenWidth;
        });
        ASSERT_NE(seed, 0u) << row.what;
        const std::vector<Thrown> thrown = throwsFor(seed, 2);
        const int frames = row.lastFrame + 1;

        EXPECT_EQ(play(seed, frames, true), -1) << row.what;
        ASSERT_EQ(probe.seen.size(), static_cast<size_t>(frames)) << row.what;

        for (int k = 1; k <= row.lastFrame; ++k) {
            const Seen& s = probe.seen[static_cast<size_t>(k - 1)];
            const bool shows = k <= row.framesOnScreen;
            EXPECT_EQ(s.any, shows) << row.what << ", frame " << k;
            // An empty Seen holds no position or colour to compare.
            if (!shows || !s.any) continue;
            EXPECT_EQ(s.x(), thrown[0].x + thrown[0].dx * k) << row.what << ", frame " << k;
            // No bounce enters here: the lowest start is 299, and 18 frames add 171, which gives
            // 470, above Floor at 503.
            EXPECT_EQ(s.y(), thrown[0].y + k * (k + 1) / 2) << row.what << ", frame " << k;
            EXPECT_EQ(s.colour, cell(thrown[0].id)) << row.what << ", frame " << k;
        }
        const Seen& next = probe.seen.back();
        ASSERT_TRUE(next.any) << row.what;
        EXPECT_EQ(next.x(), thrown[1].x + thrown[1].dx) << row.what;
        EXPECT_EQ(next.y(), thrown[1].y + 1) << row.what;
        EXPECT_EQ(next.colour, cell(thrown[1].id)) << row.what;
    }
}

TEST_F(VictoryCascadeTest, EveryFrameStaysOnTheScreenUnderTheNextOnes) {
    // Two cards: the first leaves at the left after 19 frames.
    const unsigned seed =
        findSeed(1, [](const std::vector<Thrown>& t) { return t[0].x == 0 && t[0].dx < 0; });
    ASSERT_NE(seed, 0u);
    const int frames = 60;
    ASSERT_EQ(play(seed, frames, true), -1);
    // A copy, because the second play() below resets the probe.
    const std::vector<Seen> seen = probe.seen;
    ASSERT_EQ(seen.size(), static_cast<size_t>(frames));

    SurfacePtr expected = makeSurface(ScreenWidth, ScreenHeight);
    fill(expected.get(), Marker);
    int cards = 0;
    int lastId = -1;
    for (const Seen& s : seen) {
        // A frame in which the card has just left the screen shows nothing and adds nothing to the
        // picture.
        if (!s.any) continue;
        const int id = cellOf(s.colour);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 51) << "id 51 is never thrown";
        // Two throws in a row of the same id would count as one, so this is a lower bound on the
        // cards thrown.
        if (id != lastId) ++cards;
        lastId = id;
        // Redrawn in frame order, so later cards cover earlier ones as they should on the screen.
        drawCardFace(s.x(), s.y(), id, expected.get());
    }
    ASSERT_GE(cards, 2);

    // The same seed again, this time without blanking, so the screen keeps what all 60 frames
    // drew.
    EXPECT_EQ(play(seed, frames, false), -1);
    std::vector<Rgb> picture = colours(expected.get());
    EXPECT_TRUE(shows(screen, picture));
}

// What the screen surface held each time the cascade asked whether to stop:
// before the first frame, then after each frame. Raw pixels: a quick copy, so
// the frames follow each other as fast as the cascade can draw them.
std::vector<std::vector<Uint32>> screenAtEachFrame;
SDL_Surface* framesScreen = nullptr;
int framesWanted = 0;

// Keeps the screen first and compares afterwards, so 8 wanted frames leave 9 entries, with entry 0
// the blank screen.
bool keepScreenAndStop() {
    screenAtEachFrame.push_back(rawPixels(framesScreen));
    return static_cast<int>(screenAtEachFrame.size()) > framesWanted;
}

TEST_F(VictoryCascadeTest, EachFrameReachesTheDisplayOnItsOwn) {
    // Frame pacing is off here: even frames that follow each other at once are
    // each shown, not merged into the next present.
    screenAtEachFrame.clear();
    framesScreen = screen;
    framesWanted = 8;
    // Replaces the probe that SetUp installed, so this test sets the seed and blanks the screen
    // itself instead of calling play().
    testSeams.cascadeStop = keepScreenAndStop;
    testSeams.fixedTime = 1234;
    fill(screen, Marker);
    // The blank screen is presented before `shown` is created, as the count below allows for the
    // cascade's frames alone.
    SDL_Flip(screen);
    ShownPictures shown;

    EXPECT_EQ(playVictoryCascade(presenter), -1);

    std::vector<SurfacePtr> pictures = shown.take();
    ASSERT_EQ(pictures.size(), static_cast<size_t>(framesWanted));
    for (size_t k = 0; k < pictures.size(); ++k) {
        // One further on, because entry 0 was taken before the first frame.
        const std::vector<Uint32>& drawn = screenAtEachFrame[k + 1];
        EXPECT_TRUE(surfaceShows(pictures[k].get(),
                                 [&](int x, int y) {
                                     Uint8 r, g, b;
                                     SDL_GetRGB(drawn[static_cast<size_t>(y) * ScreenWidth + x],
                                                screen->format, &r, &g, &b);
                                     return Rgb{r, g, b};
                                 }))
            << "frame " << k + 1;
    }
    // The copies are global and would otherwise stay in memory after the test.
    screenAtEachFrame.clear();
}

} // namespace
} // namespace cardrender
