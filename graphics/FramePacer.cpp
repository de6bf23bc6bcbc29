/*
 * Paces frames by a deadline moved on one FramePeriodMicros per wait, so time spent drawing
 * shortens the sleep instead of adding to it.
 */
#include "FramePacer.h"

#include <thread>

#include "Timing.h"

bool FramePacer::enabled = true;

void FramePacer::setEnabled(bool on) { enabled = on; }

FramePacer::FramePacer() : deadline(Clock::now()) {}

void FramePacer::waitForNextFrame() {
    if (!enabled) return;
    deadline += std::chrono::microseconds(FramePeriodMicros);
    Clock::time_point now = Clock::now();
    if (deadline > now)
        std::this_thread::sleep_until(deadline);
    else
        deadline = now;
}
