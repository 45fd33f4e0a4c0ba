// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures read from disk, turned once into the format every frame is drawn
// in, so that each blit is a plain 32-bit copy instead of a conversion from
// the file's 24-bit layout. Every pixel keeps its colour exactly, and every
// blit the game makes of them writes the same pixels as before: plain and
// keyed copies, and blends with the colour key set. (A blend without a key
// takes SDL's rounded shortcut for 32-bit pixels and would come out
// different.) The top byte written is 0, which every picture the game draws
// on already holds there.
#pragma once

#include <SDL/SDL.h>

// The format of the 320x240 picture the screens draw on: 32 bits, red in
// 0xFF0000, green in 0xFF00, blue in 0xFF, the top byte unused (always 0).
bool picture_in_draw_format(const SDL_Surface* picture);

// A copy of picture in the draw format, or picture itself when it already
// is in it or holds an alpha channel (whose blending must not change).
// The colour key, if any, comes along mapped to the same colour. The
// original is freed when a copy is made; null when the copy cannot be made
// (the original is then freed too).
SDL_Surface* picture_to_draw_format(SDL_Surface* picture);

// The picture file at path as SDL_image reads it, opened through the
// regular-file helper (never a FIFO, device or folder); null when it cannot
// be read, with SDL's error saying why.
SDL_Surface* picture_read(const char* path);

// Loads path and converts it; null when it cannot be read.
SDL_Surface* picture_load(const char* path);
// The same, with black as the colour key.
SDL_Surface* picture_load_keyed(const char* path);
