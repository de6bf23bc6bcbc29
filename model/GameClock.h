#pragma once

#include <ctime>

// The calendar time in whole seconds that seeds every shuffle and cascade.
// Tests may fix it (TestSeams.h); the game never does.
std::time_t gameTime();
