// SPDX-License-Identifier: GPL-3.0-or-later
// The picture behind the menus: the logo, or the title picture. Any of them
// may be missing from a player's copy; the screens then show no picture and
// stay usable, so every use here checks for it.
#pragma once

#include <SDL/SDL.h>

extern SDL_Surface* background_picture;

// Frees the picture held and loads path in its place (null when missing).
void backdrop_load(const char* path);
void backdrop_free();
// Blits the picture at (0, 0) if there is one.
void backdrop_draw(SDL_Surface* surface);

// Frees a surface if there is one and clears the handle.
// The ship pictures of the ship screen, cut from the colour tile sheet.
extern SDL_Surface* ship_sheet;

void free_picture(SDL_Surface*& picture);
// Black becomes transparent on a loaded picture.
void key_out_black(SDL_Surface* picture);
