// SPDX-License-Identifier: GPL-3.0-or-later
// Every cell of the tile sheets the game gives a meaning, named once: the
// tiles a map stores that make objects or move, the pictures the enemies and
// the Game draw, the backgrounds and the smoke. The loader, the damage
// rules, the level compiler and checks, the art tool and the sheet tests all
// read this table, so a new kind of thing is given its cells here.
#pragma once

#include "enemies/enemy.h"

// Map tiles that make an object when a map is loaded.
constexpr int TILE_BALL_STAND = 110;  // frames 110, 112, 111; the first places the ball
constexpr int TILE_DOOR_LEFT = 113;   // makes a Door and reads its pair from the file
constexpr int TILE_DOOR_RIGHT = 114;
constexpr int TILE_FUEL_STATION = 132;  // top-left of a 32x32 refuelling zone
// Switches: three colours of four mountings (floor, ceiling, left wall,
// right wall); each lights up as itself + SWITCH_LIT_OFFSET.
constexpr int SWITCH_COLOURS = 3;
constexpr int SWITCH_TILES[SWITCH_COLOURS] = {116, 136, 156};
constexpr int SWITCH_LIT_OFFSET = 140;

// Weapons, by direction 0..3 (cannons: up, down, right, left; turrets: on
// the floor, the ceiling, the left wall, the right wall). A cannon has three
// looks; every weapon leaves a wreck tile when destroyed.
constexpr int CANNON_LOOKS = 3;
constexpr int CANNON_TILES[CANNON_LOOKS] = {176, 216, 236};
constexpr int FAST_CANNON_TILE = 196;
constexpr int TURRET_TILES[4] = {154, 155, 174, 175};
constexpr int SMART_TURRET_TILES[4] = {386, 387, 406, 407};
constexpr int WRECK_TILE = 180;  // + direction: turrets, fast cannons, cannon look B
constexpr int CANNON_A_WRECK_TILE = 170;
constexpr int CANNON_C_WRECK_TILE = 200;

// Gates the animation hides for a while in every cycle.
constexpr int GATE_TILES[4] = {115, 130, 76, 150};

// The far backgrounds 0..2: the cell of grid row 10 and the fill below it;
// background 2 runs a wave through some of its rows.
constexpr int BACKGROUND_TOP_TILES[3] = {294, 295, 335};
constexpr int BACKGROUND_FILL_TILES[3] = {314, 315, 275};
constexpr int BACKGROUND_WAVE_TILES[12] = {316, 317, 318, 319, 336, 337, 338, 339, 358, 359, 378, 379};

// Pictures drawn over the grid.
constexpr int SMOKE_FIRST_TILE = 272;  // three frames
constexpr int TURRET_BARREL_TILE = 254;
constexpr int SMART_BARREL_TILE = 334;  // also the hunter tank's

inline bool is_switch_tile(int t) {
    for (int base : SWITCH_TILES)
        if (t >= base && t < base + 4) return true;
    return false;
}

inline bool tile_opens_by_itself(int t) {
    for (int g : GATE_TILES)
        if (t == g) return true;
    return false;
}

// What a weapon tile makes: its kind, direction and the tile it leaves.
struct WeaponTile {
    int kind = -1;
    int direction = 0;
    int wreck = 0;
};

// The weapon tile t stands for; false for any other tile, wrecks included.
inline bool weapon_for_tile(int t, WeaponTile& out) {
    const int wrecks[CANNON_LOOKS] = {CANNON_A_WRECK_TILE, WRECK_TILE, CANNON_C_WRECK_TILE};
    for (int look = 0; look < CANNON_LOOKS; look++)
        if (t >= CANNON_TILES[look] && t < CANNON_TILES[look] + 4) {
            int d = t - CANNON_TILES[look];
            out = WeaponTile{ENEMY_CANNON, d, wrecks[look] + d};
            return true;
        }
    if (t >= FAST_CANNON_TILE && t < FAST_CANNON_TILE + 4) {
        out = WeaponTile{ENEMY_FAST_CANNON, t - FAST_CANNON_TILE, WRECK_TILE + t - FAST_CANNON_TILE};
        return true;
    }
    for (int d = 0; d < 4; d++) {
        if (t == TURRET_TILES[d])
            out = WeaponTile{ENEMY_TURRET, d, WRECK_TILE + d};
        else if (t == SMART_TURRET_TILES[d])
            out = WeaponTile{ENEMY_SMART_TURRET, d, WRECK_TILE + d};
        else
            continue;
        return true;
    }
    return false;
}

// Does a stored tile make an object when the map is loaded?
inline bool tile_creates_object(int t) {
    WeaponTile w;
    return t == TILE_BALL_STAND || t == TILE_DOOR_LEFT || t == TILE_DOOR_RIGHT || t == TILE_FUEL_STATION ||
           is_switch_tile(t) || weapon_for_tile(t, w);
}

// Which sheets a role's cells are drawn from.
enum TileSheets { SHEET_BOTH, SHEET_COLOUR, SHEET_MASK };

// A run of cells with one role.
struct TileRole {
    int first;
    int last;  // inclusive
    TileSheets sheets;
    const char* name;
};

// Every cell with a role, in cell order; terrain and decoration cells are
// the terrain vocabulary's (data/art/terrain.txt) instead.
constexpr TileRole TILE_ROLES[] = {
    {24, 28, SHEET_BOTH, "animated blocks"},
    {30, 37, SHEET_BOTH, "gate emitters"},
    {64, 66, SHEET_BOTH, "animated blocks"},
    {67, 70, SHEET_BOTH, "lantern and torch"},
    {76, 79, SHEET_BOTH, "pulsing gate"},
    {110, 112, SHEET_BOTH, "ball stand"},
    {113, 114, SHEET_BOTH, "door halves"},
    {115, 115, SHEET_BOTH, "blinking gate"},
    {116, 119, SHEET_BOTH, "switches"},
    {130, 130, SHEET_BOTH, "blinking gate"},
    {132, 135, SHEET_BOTH, "fuel station and its other quarters"},
    {136, 139, SHEET_BOTH, "switches"},
    {144, 148, SHEET_BOTH, "animated blocks"},
    {150, 153, SHEET_BOTH, "pulsing gate"},
    {154, 155, SHEET_BOTH, "turret bases"},
    {156, 159, SHEET_BOTH, "switches"},
    {160, 167, SHEET_BOTH, "gate lamps"},
    {170, 173, SHEET_BOTH, "cannon A wrecks"},
    {174, 175, SHEET_BOTH, "turret bases"},
    {176, 179, SHEET_BOTH, "cannon A"},
    {180, 183, SHEET_BOTH, "wrecks"},
    {196, 199, SHEET_BOTH, "fast cannons"},
    {200, 203, SHEET_BOTH, "cannon C wrecks"},
    {216, 219, SHEET_BOTH, "cannon B"},
    {236, 239, SHEET_BOTH, "cannon C"},
    {240, 241, SHEET_BOTH, "explosions"},
    {242, 242, SHEET_BOTH, "ship bullet"},
    {243, 247, SHEET_BOTH, "bullet bursts"},
    {248, 253, SHEET_BOTH, "tank wreck fire"},
    {254, 254, SHEET_BOTH, "turret barrel"},
    {256, 259, SHEET_BOTH, "lit switches"},
    {260, 261, SHEET_BOTH, "explosions"},
    {262, 271, SHEET_BOTH, "patrol tank domes and barrels"},
    {272, 274, SHEET_BOTH, "smoke"},
    {275, 275, SHEET_BOTH, "background 2"},
    {276, 279, SHEET_BOTH, "lit switches"},
    {280, 281, SHEET_BOTH, "explosions"},
    {282, 293, SHEET_BOTH, "patrol tank hulls"},
    {294, 295, SHEET_BOTH, "backgrounds 0 and 1, top row"},
    {296, 299, SHEET_BOTH, "lit switches"},
    {302, 313, SHEET_BOTH, "ship 1"},
    {314, 315, SHEET_BOTH, "backgrounds 0 and 1"},
    {316, 319, SHEET_BOTH, "background 2 wave"},
    {320, 321, SHEET_COLOUR, "ball"},
    {322, 333, SHEET_BOTH, "ship 1"},
    {334, 334, SHEET_BOTH, "smart turret barrel"},
    {335, 335, SHEET_BOTH, "background 2, top row"},
    {336, 339, SHEET_BOTH, "background 2 wave"},
    {340, 340, SHEET_MASK, "ball contact, upper side"},
    {342, 342, SHEET_MASK, "ball contact, right side"},
    {ENEMY_BULLET_SPRITE, ENEMY_BULLET_SPRITE, SHEET_BOTH, "enemy bullet"},
    {346, 357, SHEET_BOTH, "ship 0"},
    {358, 359, SHEET_BOTH, "background 2 wave"},
    {360, 360, SHEET_MASK, "ball contact, lower side"},
    {362, 362, SHEET_MASK, "ball contact, left side"},
    {364, 364, SHEET_COLOUR, "ship 2 bullet"},
    {366, 377, SHEET_BOTH, "ship 0"},
    {378, 379, SHEET_BOTH, "background 2 wave"},
    {380, 383, SHEET_COLOUR, "ship 2 bullet bursts"},
    {386, 387, SHEET_BOTH, "smart turret bases"},
    {388, 397, SHEET_BOTH, "ship 0 retro"},
    {400, 403, SHEET_COLOUR, "ship 0 bullet bursts"},
    {406, 407, SHEET_BOTH, "smart turret bases"},
    {408, 417, SHEET_BOTH, "ship 0 retro"},
    {420, 423, SHEET_BOTH, "gate lamps"},
    {426, 437, SHEET_BOTH, "ship 2"},
    {446, 457, SHEET_BOTH, "ship 2"},
    {460, 468, SHEET_BOTH, "hunter tank"},
};

// The role of cell n, or null when the game gives it none.
inline const TileRole* tile_role(int n) {
    for (const TileRole& r : TILE_ROLES)
        if (n >= r.first && n <= r.last) return &r;
    return nullptr;
}
