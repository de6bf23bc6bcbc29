#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "RenderFixture.h"
#include "ShownPictures.h"
#include "SlowFlips.h"
#include "graphics/Presenter.h"
#include "graphics/Timing.h"

// When what the presenter shows reaches the screen, and what it learns of the
// cost of a whole picture.

namespace cardrender {
namespace {

using std::chrono::milliseconds;
constexpr std::chrono::microseconds FramePeriod(FramePeriodMicros);

// SDL keeps a partial update back when it comes less than a display refresh
// after the end of the previous present, and shows it at an event pump once
// that refresh has passed; the game may go to sleep only when the presenter
// says that moment is behind it. Right after a flip the update is held back,
// unless the machine kept this thread from running for a whole refresh in
// between; then the attempt is made again.
TEST_F(CardRenderTest, AHeldBackPartialUpdateIsShownByTheTimeTheScreenHasSettled) {
    constexpr int Attempts = 50;
    const SDL_Rect area = {200, 150, 300, 200};
    for (int attempt = 1;; ++attempt) {
        ASSERT_LE(attempt, Attempts) << "SDL never held a partial update back";
        Presenter presenter;
        fill(screen, Marker);
        presenter.presentFrame(screen);
        ShownPictures shown;
        SDL_Rect painted = area;
        SDL_FillRect(screen, &painted,
                     SDL_MapRGB(screen->format, Background.r, Background.g, Background.b));

        presenter.presentAreas(screen, &area, 1);
        if (!shown.take().empty()) continue;

        EXPECT_FALSE(presenter.screenSettled()) << "settled the moment the update went out";
        int waits = 1;
        while (!presenter.screenSettled())
            ++waits;
        std::vector<SurfacePtr> pictures = shown.take();
        ASSERT_EQ(pictures.size(), 1u)
            << "the update had not reached the screen after " << waits << " waits";
        EXPECT_TRUE(surfaceShows(pictures[0].get(), [&](int x, int y) {
            const bool inside =
                x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
            return inside ? Background : Marker;
        }));
        EXPECT_TRUE(presenter.screenSettled()) << "settled screens stay settled";
        return;
    }
}

class FrameCostTest : public CardRenderTest {
  protected:
    void SetUp() override {
        CardRenderTest::SetUp();
        testSeams.framePacing = true;
    }
    void TearDown() override {
        flipDelay = std::chrono::microseconds(0);
        CardRenderTest::TearDown();
    }
    // Presents whole pictures that each take `cost` longer than SDL's own.
    void presentFrames(Presenter& presenter, std::vector<milliseconds> costs) {
        for (milliseconds cost : costs) {
            flipDelay = cost;
            presenter.presentFrame(screen);
        }
        flipDelay = std::chrono::microseconds(0);
    }
};

// The cost of a whole picture is the least of the last three presents: one
// slow present does not make a slow screen, three do.
TEST_F(FrameCostTest, APictureCostsTheLeastOfTheLastThreePresents) {
    struct Row {
        const char* what;
        std::vector<milliseconds> presents;
        milliseconds atLeast, below;
    };
    // What SDL's own present adds on the dummy driver is far below the 15 ms
    // of slack each row allows.
    const Row rows[] = {
        {"nothing presented yet", {}, milliseconds(0), milliseconds(1)},
        {"three presents of 30 ms",
         {milliseconds(30), milliseconds(30), milliseconds(30)},
         milliseconds(30),
         milliseconds(45)},
        {"one slow present after fast ones",
         {milliseconds(5), milliseconds(5), milliseconds(60)},
         milliseconds(5),
         milliseconds(20)},
        {"only the last three count",
         {milliseconds(5), milliseconds(30), milliseconds(30), milliseconds(30)},
         milliseconds(30),
         milliseconds(45)},
    };
    for (const Row& row : rows) {
        Presenter presenter;
        presentFrames(presenter, row.presents);
        EXPECT_GE(presenter.frameCost(), row.atLeast) << row.what;
        EXPECT_LT(presenter.frameCost(), row.below) << row.what;
    }
}

// A step of an animation is presented only when its picture can reach the
// screen before the next step is due: step n is due n refreshes after the
// animation began, so with a picture costing c, step n is worth presenting
// when c < (n + 1) refreshes, asked right at the start.
TEST_F(FrameCostTest, AStepIsPresentedOnlyWhenItsPictureArrivesBeforeTheNextIsDue) {
    struct Row {
        const char* what;
        milliseconds cost;
        std::vector<bool> worth; // steps 0, 1, 2
    };
    const Row rows[] = {
        {"a cheap picture: every step", milliseconds(0), {true, true, true}},
        {"a picture of 1.2 refreshes: from step 1", milliseconds(20), {false, true, true}},
        {"a picture of 2.2 refreshes: from step 2", milliseconds(37), {false, false, true}},
    };
    for (const Row& row : rows) {
        Presenter presenter;
        presentFrames(presenter, {row.cost, row.cost, row.cost});
        const AnimationClock clock(presenter);
        std::vector<bool> worth;
        for (int step = 0; step < 3; ++step)
            worth.push_back(clock.worthPresenting(step));
        EXPECT_EQ(worth, row.worth) << row.what;
    }
}

} // namespace
} // namespace cardrender
