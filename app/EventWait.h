#pragma once

// Blocks until there may be input for the event loop. SDL 1.2's own wait
// looks at the queue every 10 ms, about a hundred wake-ups a second and a
// steady cost while the player is only thinking. Beneath the 1.2 API,
// sdl12-compat runs SDL 2, whose wait sleeps on the connection of whatever
// display it drives (X11 or Wayland) until it has something to say; this
// waits there, and falls back to SDL 1.2's wait on a library without it.
// Either way the caller then takes the events with SDL_PollEvent.
void waitForInput();

// As waitForInput, but for no longer than `millis`.
void waitForInputAtMost(int millis);
