// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/tank_look.h"

// Picks tank tiles from counters and barrel angle; patrol hulls alternate every eight counts of
// fire_clock.
HullTiles tank_hull_tiles(const Enemy& tank) {
    if (is_patrol_tank(tank.tank_type)) {
        int a = (tank.fire_clock & 8) == 0 ? 2 : 0;
        int base = 282 + 4 * tank.tank_type + a;
        return {base, base + 1};
    }
    int k = (tank.state / 2) % 4;
    // The remainder keeps the sign: state -6 gives -3, shifted here to 1.
    if (k < 0) k += 4;
    return {461 + 2 * k, 462 + 2 * k};
}

int patrol_barrel_tile(int aim) {
    if (aim < 37) return 271;
    if (aim <= 52) return 270;
    if (aim <= 74) return 269;
    if (aim <= 104) return 268;
    if (aim <= 126) return 267;
    if (aim <= 142) return 266;
    return 265;
}
