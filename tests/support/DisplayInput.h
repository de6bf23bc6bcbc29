#pragma once

// Input as the display delivers it. Beneath the SDL 1.2 API, sdl12-compat
// runs SDL 2: what the window system says arrives in SDL 2's queue, which is
// what the game's idle wait sleeps on, and is moved into the 1.2 queue when
// the game next takes events. An event pushed with SDL 1.2's SDL_PushEvent
// lands in the 1.2 queue alone and wakes no wait. This pushes the window
// system's request to close the window into SDL 2's queue, from any thread;
// the game takes it as SDL_QUIT. False when SDL 2 is not beneath SDL 1.2.
bool pushQuitRequestFromDisplay();
