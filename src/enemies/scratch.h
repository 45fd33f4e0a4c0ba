// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for the enemy pictures: keyed scratch surfaces and blits
// that stay in bounds whatever tile number or position they are given.
#pragma once

#include <SDL/SDL.h>

#include "gfx/tile.h"

// A 32-bit software surface with per-surface alpha and black as colour key;
// it starts all black, that is transparent. Null when it cannot be made.
SDL_Surface* make_keyed_surface(int w, int h);

// Draws tile n with its top-left at (x, y). Numbers outside the sheet and
// pictures that land wholly outside the surface draw nothing.
void draw_tile(Tile** tiles, int n, SDL_Surface* surface, int x, int y);

// Blits the whole of src with its top-left at (x, y) of dst, clipped; a
// position wholly outside dst draws nothing (and never wraps the 16-bit
// rectangle fields).
void blit_whole(SDL_Surface* src, SDL_Surface* dst, int x, int y);
