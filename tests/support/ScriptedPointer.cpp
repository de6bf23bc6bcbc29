#include "ScriptedPointer.h"

namespace {

Uint8 held = 0;
bool placed = false;
int placedX = 0, placedY = 0;

// Wheel steps come as a press and a release, but SDL never reports the wheel
// as a held button.
bool isWheel(Uint8 button) {
    return button == SDL_BUTTON_WHEELUP || button == SDL_BUTTON_WHEELDOWN;
}

} // namespace

void loseScripted(const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return;
    if (isWheel(event.button.button)) return;
    const Uint8 mask = SDL_BUTTON(event.button.button);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        held |= mask;
    else
        held &= static_cast<Uint8>(~mask);
}

bool pushScripted(SDL_Event event) {
    loseScripted(event);
    return SDL_PushEvent(&event) == 0;
}

Uint8 scriptedButtons() { return held; }

void releaseScriptedButtons() { held = 0; }

void placeScripted(int x, int y) {
    placed = true;
    placedX = x;
    placedY = y;
}

void scriptedPosition(int* x, int* y) {
    if (!placed) return;
    if (x) *x = placedX;
    if (y) *y = placedY;
}

void forgetScriptedPosition() { placed = false; }
