// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes of the composed turret and tank pictures and where they hang from
// the record's position; drawing and the skipping of far drawings share them.
#pragma once

// Turret: the turned barrel with the base over it, centred on the cell.
constexpr int TURRET_PICTURE_SIZE = 32;
constexpr int TURRET_PICTURE_LEFT = -8;  // from x
constexpr int TURRET_PICTURE_TOP = -8;   // from y

// Tank and wreck: the turned hull over the turret, about (x, y).
constexpr int TANK_PICTURE_SIZE = 48;
constexpr int TANK_PICTURE_LEFT = -24;
constexpr int TANK_PICTURE_TOP = -16;
