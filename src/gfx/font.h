// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one text renderer: a fixed 6x8 bitmap font cut from a sheet.
#pragma once

#include <SDL/SDL.h>

// Glyph geometry of the sheet "graphics/font3.pcx".
constexpr int FONT_GLYPH_WIDTH = 6;   // also the advance per character
constexpr int FONT_GLYPH_HEIGHT = 8;
constexpr int FONT_GLYPHS_PER_ROW = 45;
constexpr int FONT_CELL_PITCH_X = 7;  // glyph plus a one-pixel separator
constexpr int FONT_CELL_PITCH_Y = 9;

// Loaded once at start-up in the draw format (not the display's), so it
// survives every display-mode change.
extern SDL_Surface* font_surface;

// Loads the sheet with black as its colour key; false when it cannot be read.
bool font_load();
void font_free();

// Top-left pixel of the glyph of byte c on the sheet. The byte is signed on
// purpose: codes 128..255 land wholly outside the sheet and draw nothing,
// while still taking their place in the line.
int font_glyph_x(char c);
int font_glyph_y(char c);

// y is the top row of the glyphs. Text that would start at or right of the
// surface's right edge is skipped whole.
void font_print(int x, int y, const char* text, SDL_Surface* surface);
void font_print_right(int x, int y, const char* text, SDL_Surface* surface);
void font_print_centered(int x, int y, const char* text, SDL_Surface* surface);
