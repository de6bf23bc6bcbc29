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
