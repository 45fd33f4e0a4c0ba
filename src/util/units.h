// SPDX-License-Identifier: GPL-3.0-or-later
// The units play counts in, shared by the game, the tools and the tests.
#pragma once

// Positions and speeds of moving things are ints in 1/512 pixel; a pixel is
// value / SUBPIXELS (truncating toward zero, also below zero).
constexpr int SUBPIXELS = 512;
// One step of play, in milliseconds; every speed, time-out and animation
// counts steps.
constexpr int STEP_MS = 18;
// SDL 1.2 key codes 0..322: the size of a key-state array.
constexpr int KEY_COUNT = 323;

// The play time of a number of steps in hundredths of a second, truncated;
// 64-bit so that no step count overflows it.
constexpr long long steps_to_hundredths(long long steps) { return steps * STEP_MS / 10; }
