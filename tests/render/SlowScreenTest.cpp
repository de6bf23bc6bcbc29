#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "ShownPictures.h"
#include "SlowFlips.h"
#include "graphics/Presenter.h"
#include "graphics/Timing.h"
#include "graphics/VictoryCascade.h"
#include "seams/TestSeams.h"

// Animations on a screen whose every whole picture takes three display
// refreshes to present, as SDL's software scaling of the table to a
// 3840x2160 screen does: pictures are skipped, never time, and never a step's
// drawing.

namespace cardrender {
namespace {

constexpr std::chrono::microseconds FramePeriod(FramePeriodMicros);

void slowFlips(bool slow) { flipDelay = slow ? 3 * FramePeriod : std::chrono::microseconds(0); }

class SlowScreenTest : public TableRenderTest {
  protected:
    void SetUp() override {
        TableRenderTest::SetUp();
        if (HasFatalFailure()) return;
        testSeams.framePacing = true;
        slowFlips(true);
        // The presenter learns what a picture costs from the pictures it shows.
        for (int i = 0; i < 3; ++i)
            table->presenter.presentFrame(screen);
    }
    void TearDown() override {
        slowFlips(false);
        TableRenderTest::TearDown();
    }
};

TEST_F(SlowScreenTest, AGlideSkipsPicturesButEndsOnItsLastFrameAndTheRepaint) {
    SurfacePtr image = makeSurface(CardWidth, CardHeight);
    fill(image.get(), cell(5));
    fill(table->savedScreen, Marker);
    fill(screen, Marker);
    ShownPictures shown;
    TableRect rect = {0, 0, CardWidth, CardHeight};

    table->animateMove(rect, {100, 100}, table->savedScreen, image.release());

    EXPECT_EQ(rect.x, 100) << "every frame's position was worked out";
    std::vector<SurfacePtr> pictures = shown.take();
    // A picture can go out at most every third refresh of the ten.
    EXPECT_GE(pictures.size(), 2u);
    EXPECT_LE(pictures.size(), 6u) << "pictures were not skipped";
    ASSERT_GE(pictures.size(), 2u);
    EXPECT_TRUE(surfaceShows(pictures[pictures.size() - 2].get(), [](int x, int y) {
        return x >= 100 && x < 100 + CardWidth && y >= 100 && y < 100 + CardHeight ? cell(5)
                                                                                   : Marker;
    })) << "the last frame was not shown";
    EXPECT_TRUE(surfaceShows(pictures.back().get(), [](int, int) { return Background; }))
        << "the repaint was not shown";
}

// The cascade stopped after a given number of steps.
int stepsToRun = 0;
int stepsRun = 0;
bool stopAfterSteps() { return stepsRun++ >= stepsToRun; }

TEST_F(SlowScreenTest, TheCascadeDrawsEveryStepInTheTrailButPresentsFewer) {
    testSeams.cascadeStop = stopAfterSteps;
    testSeams.fixedTime = 1234;
    stepsToRun = 30;

    // The trail as every step presented leaves it.
    slowFlips(false);
    testSeams.framePacing = false;
    stepsRun = 0;
    fill(screen, Marker);
    playVictoryCascade(table->presenter);
    const std::vector<Uint32> everyStep = rawPixels(screen);

    slowFlips(true);
    testSeams.framePacing = true;
    for (int i = 0; i < 3; ++i)
        table->presenter.presentFrame(screen);
    stepsRun = 0;
    fill(screen, Marker);
    ShownPictures shown;
    playVictoryCascade(table->presenter);

    EXPECT_TRUE(rawPixels(screen) == everyStep) << "the trail lacks steps";
    const size_t pictures = shown.take().size();
    EXPECT_GE(pictures, 1u);
    EXPECT_LE(pictures, 12u) << "thirty steps, a picture every third refresh at most";
}

} // namespace
} // namespace cardrender
