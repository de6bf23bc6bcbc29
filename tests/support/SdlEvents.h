#pragma once

#include <SDL.h>

// Events as SDL would deliver them, for scripts pushed through the real loop.

inline SDL_Event press(int button, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

inline SDL_Event release(int button, int x, int y) {
    SDL_Event e = press(button, x, y);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    return e;
}

// buttonState is the mask of buttons held during the move (SDL_BUTTON(n)).
inline SDL_Event motion(int buttonState, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = static_cast<Uint8>(buttonState);
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
}

inline SDL_Event key(SDLKey sym, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// The window system's request to close the window.
inline SDL_Event quitRequest() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}
