// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/turret_arc.h"

// Holds turret barrels and their lead search to the mounting's arc; an unknown direction leaves
// the angle unchanged.
int clamp_turret_aim(int aim, int direction) {
    switch (direction) {
    case 0:
        // Angles split at 90, straight down on screen: 80 becomes 345, 100 becomes 205.
        if (aim >= 345 || aim < 90) aim = 345;
        if (aim < 205) aim = 205;
        break;
    case 1:
        if (aim < 15 || aim >= 270) aim = 15;
        if (aim >= 175) aim = 175;
        break;
    case 2:
        // This arc crosses 0, so the barred angles lie between its ends.
        if (aim >= 75 && aim < 180) aim = 75;
        if (aim >= 180 && aim < 285) aim = 285;
        break;
    case 3:
        if (aim < 105) aim = 105;
        if (aim >= 255) aim = 255;
        break;
    default:
        break;
    }
    return aim;
}

AngleRange turret_search_range(int direction) {
    switch (direction) {
    case 0: return FLOOR_SEARCH_RANGE;
    case 1: return {0.2617993f, 3.0543256f};
    // Starts at -75 degrees, not 285, so the search runs upward through 0.
    case 2: return {-1.3089967f, 1.3089967f};
    case 3: return {1.8325953f, 4.4505887f};
    default: return {0.0f, 0.0f};  // an empty search: no lead
    }
}
