#include "GameClock.h"

namespace {
bool clockFixed = false;
std::time_t fixedSeconds = 0;
} // namespace

std::time_t gameTime() { return clockFixed ? fixedSeconds : std::time(nullptr); }

void fixGameTime(std::time_t seconds) {
    fixedSeconds = seconds;
    clockFixed = true;
}

void releaseGameTime() { clockFixed = false; }
