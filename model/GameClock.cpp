#include "GameClock.h"

#include "TestSeams.h"

std::time_t gameTime() { return testSeams.fixedTime.value_or(std::time(nullptr)); }
