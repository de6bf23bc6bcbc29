#pragma once

#include <SDL.h>

#include "SheetLayout.h"

// Written raw into every screen pixel, without colour mapping: on the usual
// 32-bit RGB display, the table's colour.
constexpr Uint32 TableBackgroundPixel =
    Uint32{TableColour.r} << 16 | Uint32{TableColour.g} << 8 | TableColour.b;
