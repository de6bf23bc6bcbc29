#pragma once

// A model header that reaches up: the include rules must refuse the second and
// third includes and accept the first.
#include "model/Card.h"

#include <SDL.h>

#include "graphics/DeckSheet.h"
