#pragma once

#include <chrono>

// Spaces the frames of an animation at least one display refresh apart. The
// first frame goes out at once; each later wait returns at the next deadline.
// When a frame overruns, the schedule restarts from now rather than bursting
// to catch up.
class FramePacer {
  public:
    FramePacer();
    void waitForNextFrame();

    // Scripted tests replay thousands of moves; they switch the waiting off.
    // Frames, positions and pictures are the same either way.
    static void setEnabled(bool enabled);

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline;
    static bool enabled;
};
