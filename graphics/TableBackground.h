#pragma once

#include <SDL.h>

// Written raw into every screen pixel, without colour mapping: on the usual
// 32-bit RGB display this is red 0, green 128, blue 64.
constexpr Uint32 TableBackgroundPixel = 0x00008040;
