// SPDX-License-Identifier: GPL-3.0-or-later
// Puts sheet pieces together the way the game draws them (doors, turrets,
// tanks, the turned ship), for the animation sheet and the terrain demo.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "gfx/pcx_write.h"

// A 32-bit surface with black as its colour key, cleared to black.
SDL_Surface* new_surface(int w, int h);

RgbImage animation_sheet(SDL_Surface* colour, SDL_Surface* mask);

// Two versions of the sheet side by side, one row above the other on each
// background: the ships at 0, 45 and 135 degrees, a cannon, a fast cannon,
// a turret, a smart turret and a switch unlit and lit.
RgbImage before_after(SDL_Surface* before, SDL_Surface* after);

// Lays each terrain set of the vocabulary out as a small cave, fitting the
// pieces by their roles the way a map compiler would.
bool terrain_demo(SDL_Surface* colour, const std::string& vocabulary_path, RgbImage& out);
