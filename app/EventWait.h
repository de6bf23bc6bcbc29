#pragma once

// Blocks until there may be input for the event loop. SDL 1.2's own wait
// looks at the queue every 10 ms, about a hundred wake-ups a second and a
// steady cost while the player is only thinking. When the display is an X
// server (and the build found X11), this sleeps on the X connection instead,
// which wakes only when the server has something to say (or a signal
// arrives); elsewhere it falls back to SDL's wait. Either way the caller then takes the events with
// SDL_PollEvent.
void waitForInput();
