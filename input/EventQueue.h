#pragma once

#include <SDL.h>

// What SDL's event queue can lose, and how the game looks at it without
// taking anything out of it.

// SDL 1.2's event queue holds this many events and drops the newest beyond
// that: a burst of pointer motion can cost the events that follow it, a
// button's release or a quit request among them.
constexpr int EventQueueCapacity = 128;

// Whether an event of a type in `mask` (SDL's event masks) waits in the
// queue. Nothing is taken out.
bool eventQueued(Uint32 mask);

// Whether a press of `key` waits in the queue. Nothing is taken out.
bool keyQueued(SDLKey key);

// How many key presses wait in the queue.
int queuedKeyCount();
// Takes out of the queue every key press after the first `keep` for which
// `unwanted` says so; everything else stays, in its order.
void dropKeysAfter(int keep, bool (*unwanted)(const SDL_Event& key));

// A burst of input larger than the queue (a fast mouse while the game was
// busy) loses its newest events: the pointer's last positions, perhaps a
// button's release. Called while an event is being handled, this notes
// whether the queue is full; that event has just left it, so one place short
// of full counts.
void watchForOverflow();
// Whether a watchForOverflow found the queue full since this was last asked.
bool overflowedSinceLastAsked();

// Pointer motion that carries no button moves nothing during an animation,
// yet fills the queue within a second or two of moving the mouse, and the
// press or quit request that should end the animation would then find no
// room. Once the queue is half full, that motion is taken out; SDL keeps the
// pointer's position regardless.
void makeRoomForPresses();

// The pointer as SDL last saw it: the button mask, and the position in x, y
// (either may be null). SDL keeps this up to date at every event pump, even
// when its queue had no room for the events that told of the change, so it is
// the truth when the queue and the pointer disagree. Scripted tests may report
// the buttons in SDL's place (TestSeams.h).
Uint8 pointerState(int* x, int* y);

// The left button is up, yet no release of it waits in the queue: the
// release was dropped with a full queue.
bool leftReleaseLost();

// The last of the window's resizes that wait in the queue behind `resize`,
// all taken out: dragging a window's edge reports every step of the way, and
// only where it stops matters.
SDL_ResizeEvent latestResize(const SDL_ResizeEvent& resize);
