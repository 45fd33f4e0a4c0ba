// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel-exact overlap of two same-sized collision pictures placed at the
// same origin: a pixel is solid where it differs from its picture's colour
// key.
#pragma once

#include <SDL/SDL.h>

// The direct comparison the probes use: the same pixels and the same rule
// as SGE's collision maps, without building them.
bool pictures_overlap(SDL_Surface* a, SDL_Surface* b);

// The same test through sge_make_cmap / sge_cmcheck; a map that cannot be
// built counts as no overlap.
bool pictures_overlap_sge(SDL_Surface* a, SDL_Surface* b);
