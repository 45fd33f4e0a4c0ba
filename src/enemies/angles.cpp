// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/angles.h"
#include "util/units.h"

#include <climits>

// Converts angles to whole degrees, steps a barrel toward its target and scales pixels to
// subpixels.
int degrees_of(float radians) {
    long double wide = (long double)radians * (long double)180.0f / (long double)GAME_PI;
    return (int)wide;
}

int degrees_of(double radians) {
    long double wide = (long double)radians * (long double)180.0f / (long double)GAME_PI;
    return (int)wide;
}

void turn_barrel_twice(Sint32& aim, int target) {
    for (int step = 0; step < 2; step++) {
        // Wrapped before each step, not after, so aim can leave as -1 or 360.
        if (aim < 0) {
            aim += 360;
        } else if (aim >= 360) {
            aim -= 360;
        }
        if (aim == target) continue;
        int d = target - aim;
        // From 350 to 10, d is -340, so aim climbs through 0.
        if ((d > 0 && d < 180) || d < -180) {
            aim += 1;
        } else {
            aim -= 1;
        }
    }
}

Sint32 subpixel_position(int pixel, int offset) {
    // Widened before multiplying, so the clamps below see the true value.
    long long value = (long long)pixel * SUBPIXELS + offset;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return (Sint32)value;
}
