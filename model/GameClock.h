#pragma once

#include <ctime>

// The calendar time in whole seconds that seeds every shuffle and cascade.
// Tests fix it so that a deal can be pinned; the game never does.
std::time_t gameTime();
void fixGameTime(std::time_t seconds);
void releaseGameTime();
