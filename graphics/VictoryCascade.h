#pragma once

// Bounces card after card across the default target until a mouse button is
// found pressed; returns -1 then. Nothing is erased between frames.
int playVictoryCascade();

// Whether the player has pressed a mouse button; called once at the start of
// every frame, after the events are pumped. The game asks SDL's button state.
// Scripted tests, whose pushed events never change that state, put in their own.
using CascadeStopProbe = bool (*)();
void setCascadeStopProbe(CascadeStopProbe probe);
