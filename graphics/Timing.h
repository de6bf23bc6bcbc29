#pragma once

#include <cstdint>

// Every timing of the game, in one place.

// Animations that must be seen (the card glide, the victory cascade) show at
// most one frame per display refresh, so they look the same on any machine.
constexpr int64_t FramePeriodMicros = 1000000 / 60;
