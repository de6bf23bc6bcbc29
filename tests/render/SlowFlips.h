#pragma once

#include <chrono>

// The render tests' SDL_Flip (SlowFlips.cpp) stands in front of SDL's and,
// after SDL's own present, takes this much longer: a screen whose every whole
// picture costs that much to present. Zero unless a test sets it.
namespace cardrender {
extern std::chrono::microseconds flipDelay;
}
