// SPDX-License-Identifier: GPL-3.0-or-later
// What kind of tank a tank_type makes and which tiles draw it. Types 0..2
// patrol, 3 hunts; every other value (the map file can give any) drives and
// looks like the hunter but never fires, and never picks a tile off the sheet.
#pragma once

#include "enemies/enemy.h"

inline bool is_patrol_tank(int tank_type) { return tank_type >= 0 && tank_type <= 2; }
inline bool is_hunter_tank(int tank_type) { return tank_type == 3; }

struct HullTiles {
    int left;
    int right;
};

// Hull halves: patrol tracks follow bit 3 of fire_clock, hunter tracks the
// phase kept in state.
HullTiles tank_hull_tiles(const Enemy& tank);

// The patrol tank's barrel is one of seven fixed pictures chosen by aim.
int patrol_barrel_tile(int aim);
