// SPDX-License-Identifier: GPL-3.0-or-later
// Angle arithmetic shared by turrets and tanks. Every conversion uses the
// game's own value of pi, 3.141592; replays depend on it, so it must not be
// replaced by a more precise one.
#pragma once

#include <SDL/SDL.h>

constexpr float GAME_PI = 3.141592f;

// Whole degrees of an angle in radians: the product and quotient are taken
// in extended precision, then truncated toward zero.
int degrees_of(float radians);
// The same conversion for an angle that was never rounded to single
// precision (the patrol tank's aim).
int degrees_of(double radians);

// Squared distance in 64 bits: a very wide map must not overflow it.
inline long long squared_distance(int dx, int dy) {
    return (long long)dx * dx + (long long)dy * dy;
}

// Two one-degree steps of a barrel toward target, the shorter way round; a
// difference of exactly 180 turns down. The caller clamps afterwards.
void turn_barrel_twice(Sint32& aim, int target);

// Pixel position times 512 plus an offset, saturated to 32 bits. Positions
// that far out lie outside every map, so the bullet leaves on its first frame
// exactly as it would without the saturation.
Sint32 subpixel_position(int pixel, int offset);
