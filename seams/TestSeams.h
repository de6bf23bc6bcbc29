#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// Everything a test may take over from the world the game otherwise asks: the
// clock (read by the model), the frame pacing and the cascade's reason to stop
// (graphics), and the pointer's buttons (input). The game never sets any of
// them; they are kept here together, below every layer, not as a switch in
// each unit that reads them, so that a test shows in one place what it
// replaces. Nothing here needs SDL or any layer of the game.
struct TestSeams {
    // The calendar second that seeds every shuffle and cascade, so that a deal
    // can be pinned. Unset, the real time.
    std::optional<std::time_t> fixedTime;
    // Scripted tests replay thousands of moves; with pacing off, animations do
    // not wait between frames. Frames, positions and pictures are the same.
    bool framePacing = true;
    // Asked once at the start of every cascade frame, after the events are
    // pumped, in place of the player's request to stop. Tests that count or
    // limit frames put in their own. Null, the player decides.
    bool (*cascadeStop)() = nullptr;
    // Scripted tests push their events, which never reach SDL's own button
    // state; they report the buttons their script holds instead (an SDL button
    // mask). Null, SDL's own buttons.
    std::uint8_t (*pointerButtons)() = nullptr;
    // And where their script put the pointer, in the screen's pixels, written
    // through whichever of x and y is not null: where SDL scales the picture
    // to its window, some versions of it report a warped pointer elsewhere.
    // Null, SDL's own position.
    void (*pointerPosition)(int* x, int* y) = nullptr;
};

inline TestSeams testSeams;

// Keeps the seams a test sets for as long as it lives, then puts back the ones
// before it, so that no test leaves a seam set for the next.
class SeamsScope {
  public:
    SeamsScope() : saved(testSeams) {}
    ~SeamsScope() { testSeams = saved; }
    SeamsScope(const SeamsScope&) = delete;
    SeamsScope& operator=(const SeamsScope&) = delete;

  private:
    TestSeams saved;
};
