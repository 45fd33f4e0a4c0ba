// SPDX-License-Identifier: GPL-3.0-or-later
// Direct pixel work on SDL surfaces of any depth, the menus' frames and the
// colour-scaling effect behind every fade.
#pragma once

#include <SDL/SDL.h>

// colour is a pixel value already mapped to the surface's format. Pixels
// outside the surface or its clip rectangle are skipped.
void put_pixel(SDL_Surface* surface, int x, int y, Uint32 colour);

// The raw pixel value; 0 outside the surface. The clip rectangle is ignored.
Uint32 get_pixel(SDL_Surface* surface, int x, int y);

// A one-pixel frame from corner (x, y) to corner (x + w, y + h) inclusive,
// so it covers (w + 1) x (h + 1) pixels.
void draw_rect_outline(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour);

// Multiplies the bytes of every pixel of rect (null: the whole surface) of a
// 32-bit surface: byte 2 by r, 1 by g, 0 by b, 3 by a. Products wrap modulo
// 256 instead of saturating (2.0 turns 200 into 144); fades rely on it.
void surface_fade(SDL_Surface* surface, float r, float g, float b, float a, const SDL_Rect* rect);
