#include "PointerState.h"

namespace {

PointerButtonsSource buttonsSource = nullptr;

} // namespace

Uint8 pointerState(int* x, int* y) {
    Uint8 buttons = SDL_GetMouseState(x, y);
    return buttonsSource ? buttonsSource() : buttons;
}

void setPointerButtonsSource(PointerButtonsSource source) { buttonsSource = source; }
