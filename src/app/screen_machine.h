// SPDX-License-Identifier: GPL-3.0-or-later
// The machine of the full-screen states: once per step it takes the
// keyboard snapshot, makes sure a level pack is loaded and runs the current
// screen.
#pragma once

#include <SDL/SDL.h>

// One step with SDL's keyboard state; false ends the program.
bool screen_cycle(SDL_Surface* surface, int width, int height);
// The same step with a key array the caller built (tests drive screens with it).
bool screen_cycle_keys(SDL_Surface* surface, int width, int height, const Uint8* keys);
