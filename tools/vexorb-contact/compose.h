// Puts sheet pieces together the way the game draws them (doors, turrets,
// tanks, the turned ship), for the animation sheet and the terrain demo.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "gfx/pcx_write.h"

// A 32-bit surface with black as its colour key, cleared to black.
SDL_Surface* new_surface(int w, int h);

RgbImage animation_sheet(SDL_Surface* colour, SDL_Surface* mask);

// Lays each terrain set of the vocabulary out as a small cave, fitting the
// pieces by their roles the way a map compiler would.
bool terrain_demo(SDL_Surface* colour, const std::string& vocabulary_path, RgbImage& out);
