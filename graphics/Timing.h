#pragma once

#include <cstdint>

// Every timing of the game, in one place.

// Animations that must be seen (the card glide, the victory cascade) show at
// most one frame per display refresh, so they look the same on any machine.
// Drag steps are shown no more often either.
constexpr int64_t FramePeriodMicros = 1000000 / 60;

// A partial screen update is shown by SDL at the first event pump one display
// refresh after its previous present. Two refreshes cover displays down to 30 Hz.
constexpr int64_t PresentSettleMicros = 2 * FramePeriodMicros;
// While such an update may still be waiting, the idle loop looks at the event
// queue this often instead of blocking.
constexpr int64_t PresentPollMicros = 2000;

// With nothing to do, the event loop still wakes this often so that SDL can
// do its periodic housekeeping.
constexpr int IdleWakeMillis = 30000;

// Two left presses on the same card within this time make a double click, as
// on the desktops players know.
constexpr int DoubleClickMillis = 400;

// A hint stays on the table this long unless the player acts sooner.
constexpr int HintMillis = 1000;
