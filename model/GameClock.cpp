/*
 * Reads the system clock unless a test seam supplies a fixed time.
 */
#include "GameClock.h"

#include "seams/TestSeams.h"

std::time_t gameTime() { return testSeams.fixedTime.value_or(std::time(nullptr)); }
