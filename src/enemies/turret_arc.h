// SPDX-License-Identifier: GPL-3.0-or-later
// The arc each turret mounting allows, and the lead-search range over it.
#pragma once

// Forces an angle (screen degrees 0..359) into the arc of a mounting:
// 0 floor 205..345, 1 ceiling 15..175, 2 left wall 285..75, 3 right wall
// 105..255. Angles outside go to the nearer-by-rule end; the rules split at
// the angle opposite the way the mounting faces, by design.
int clamp_turret_aim(int aim, int direction);

// Radians searched by the lead search for a mounting; lower bound included.
struct AngleRange {
    float from;
    float to;
};
AngleRange turret_search_range(int direction);

// The hunter tank searches the floor turret's range.
constexpr AngleRange FLOOR_SEARCH_RANGE = {3.5779243f, 6.0213847f};
