#pragma once

// What the game asks of the window system beyond what SDL 1.2 can say. Each
// does nothing, or answers false, where the display is not X11.

// Makes the full-screen window cover the whole screen when no window manager
// runs (a kiosk, a bare xinit session, a window manager not started yet). SDL
// asks the window manager to make its window full screen, and draws as if it
// were; with none to ask, the window keeps the size it was made with, in the
// middle of the screen, and shows only a corner of the scaled table. The game
// then places its window over the screen itself. Does nothing when a window
// manager runs (its check window exists and names itself).
void coverScreenWithoutWindowManager();

// The size of the game's window as the window system has it now. When the
// screen's size changes under a full-screen window (xrandr, a monitor
// plugged in), the window manager fits the window to it, but SDL 1.2 reports
// only that the window must be drawn again.
bool shownWindowSize(int& width, int& height);

// The size of the whole screen now, which SDL 1.2 learns only once, at start.
bool screenSize(int& width, int& height);

// Tells the window manager how small the player may make the window.
void limitWindowSize(int minimumWidth, int minimumHeight);
// Centres the window on the screen.
void centreWindow();
