#pragma once

#include <SDL.h>

// SDL 1.2's event queue holds this many events and drops the newest beyond
// that: a burst of pointer motion can cost the events that follow it, a
// button's release or a quit request among them.
constexpr int EventQueueCapacity = 128;

// The pointer as SDL last saw it: the button mask, and the position in x, y
// (either may be null). SDL keeps this up to date at every event pump, even
// when its queue had no room for the events that told of the change, so it is
// the truth when the queue and the pointer disagree. Scripted tests may report
// the buttons in SDL's place (TestSeams.h).
Uint8 pointerState(int* x, int* y);
