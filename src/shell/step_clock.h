// SPDX-License-Identifier: GPL-3.0-or-later
// The step grid of the main loop: 18 ms, or longer at an assist speed (the
// steps themselves never change, only how often they come).
#pragma once

#include <SDL/SDL.h>

#include "util/units.h"  // STEP_MS

// Called once per loop iteration with the clock: true when a step is due, in
// which case step_time moves on by one slot, or restarts at now when the loop
// is more than two slots behind (the backlog is dropped, never simulated).
// The difference is unsigned so a clock that restarts at 0 after a display
// mode change starts a step and resets the grid instead of stalling.
inline bool step_clock_due(Uint32 now, Uint32& step_time, Uint32 period = STEP_MS) {
    if ((Uint32)(now - step_time) < period) return false;
    step_time += period;
    if ((Uint32)(now - step_time) > 2 * period) step_time = now;
    return true;
}

// Milliseconds the loop may sleep before the next step is due (0: due now).
// Sleeping longer than asked only delays that step; the grid stays where it
// was, since step_clock_due moves it by whole slots.
inline Uint32 step_clock_wait(Uint32 now, Uint32 step_time, Uint32 period = STEP_MS) {
    Uint32 since = now - step_time;
    return since < period ? period - since : 0;
}
