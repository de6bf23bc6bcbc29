#pragma once

#include <SDL.h>

// Pushed events never reach SDL's own button state. Scripts push theirs
// through here instead, which keeps the buttons that a real pointer would hold
// after them; the game reads that mask once a script hands scriptedButtons to
// testSeams.pointerButtons.
//
// As SDL does, the state follows every press and release even when the queue
// has no room for its event: pushing a release into a full queue stands for a
// release that the queue lost. Returns whether the event was queued.
bool pushScripted(SDL_Event event);
// An event that SDL's queue dropped earlier, while it was full: the buttons
// follow it, the queue never sees it.
void loseScripted(const SDL_Event& event);
Uint8 scriptedButtons();
void releaseScriptedButtons();

// Where a script put the pointer (the screen pixel x, y), which the game reads
// once a script hands scriptedPosition to testSeams.pointerPosition; until a
// script places it, SDL's own position stands.
void placeScripted(int x, int y);
void scriptedPosition(int* x, int* y);
void forgetScriptedPosition();
