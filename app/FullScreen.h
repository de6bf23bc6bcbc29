#pragma once

// Makes the full-screen window cover the whole screen when no window manager
// runs (a kiosk, a bare xinit session, a window manager not started yet). SDL
// asks the window manager to make its window full screen, and draws as if it
// were; with none to ask, the window keeps the size it was made with, in the
// middle of the screen, and shows only a corner of the scaled table. The game
// then places its window over the screen itself. Does nothing when a window
// manager runs (its check window exists and names itself), or when the
// display is not X11.
void coverScreenWithoutWindowManager();
