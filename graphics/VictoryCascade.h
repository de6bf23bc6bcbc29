#pragma once

class Presenter;

// Bounces card after card across the default target until the player asks it
// to stop; returns -1 then. Nothing is erased between frames.
int playVictoryCascade(Presenter& presenter);

// Whether the player has asked the cascade to stop: a mouse button is held, or
// a button press or the window system's quit request waits in the queue. The
// button state alone would miss a quick click (a tap, or a press and release
// that arrive in the same pump), and a quit request would wait behind an
// animation that never ends. Key presses stay queued and do not stop it.
bool cascadeStopRequested();
