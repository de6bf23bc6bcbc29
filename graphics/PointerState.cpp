/*
 * Asks SDL for position and buttons; a test hook may replace only the buttons.
 */
#include "PointerState.h"

#include "model/TestSeams.h"

Uint8 pointerState(int* x, int* y) {
    Uint8 buttons = SDL_GetMouseState(x, y);
    return testSeams.pointerButtons ? testSeams.pointerButtons() : buttons;
}
