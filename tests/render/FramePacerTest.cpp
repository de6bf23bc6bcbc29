#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "graphics/Presenter.h"
#include "graphics/Timing.h"
#include "model/TestSeams.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::microseconds FramePeriod(FramePeriodMicros);

int64_t microsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

} // namespace

// A frame that overran its refresh must not be made up for by the frames after
// it, which would then go out in a burst. A sleep never ends before the time
// it was given, so these lower bounds hold however loaded the machine is.
TEST(FramePacerTest, FramesAfterAnOverrunStillWaitAPeriodEach) {
    SeamsScope seams;
    testSeams.framePacing = true;
    FramePacer pacer;
    pacer.waitForNextFrame();
    std::this_thread::sleep_for(3 * FramePeriod);

    const Clock::time_point late = Clock::now();
    pacer.waitForNextFrame();
    pacer.waitForNextFrame();
    const Clock::time_point next = Clock::now();
    pacer.waitForNextFrame();
    const Clock::time_point afterNext = Clock::now();

    EXPECT_GE(microsBetween(late, next), FramePeriodMicros);
    EXPECT_GE(microsBetween(late, afterNext), 2 * FramePeriodMicros);
}
