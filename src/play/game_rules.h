// SPDX-License-Identifier: GPL-3.0-or-later
// Small rules shared by the parts of a step: key reading, speed limits and
// map edges in 1/512 pixel.
#pragma once

#include <SDL/SDL.h>

#include <climits>

#include "play/game.h"
#include "util/units.h"

// A binding outside the array is never down rather than read out of bounds.
inline bool key_down(const Uint8* keys, int code) {
    return code >= 0 && code < KEY_COUNT && keys[code] != 0;
}

inline int clamp_speed(int v) {
    if (v < -SPEED_LIMIT) return -SPEED_LIMIT;
    if (v > SPEED_LIMIT) return SPEED_LIMIT;
    return v;
}

// pixels x 512, held clear of int overflow on absurdly large maps.
inline int subpixel_edge(int pixels) {
    long long v = (long long)pixels * SUBPIXELS;
    const long long limit = INT_MAX - 2 * SPEED_LIMIT;
    return v > limit ? (int)limit : (int)v;
}
