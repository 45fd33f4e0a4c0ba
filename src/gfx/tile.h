// SPDX-License-Identifier: GPL-3.0-or-later
// A named 16x16 (or other) rectangle of a tile sheet that can be blitted.
#pragma once

#include <SDL/SDL.h>

// Sheet geometry shared by the colour and the mask sheet.
constexpr int TILE_SIZE = 16;
constexpr int TILES_PER_ROW = 20;
constexpr int TILE_COUNT = 500;

class Tile {
public:
    SDL_Surface* sheet;  // not owned
    Sint16 x;
    Sint16 y;
    Uint16 w;
    Uint16 h;
    // Drawing the tile writes every pixel of its box: it lies whole on a
    // sheet in the draw format, is not blended, and holds no pixel of the
    // colour key. Judged from the sheet as it is when the tile is cut.
    bool opaque;

    Tile(SDL_Surface* sheet, int x, int y, int w, int h);

    void draw(int x, int y, SDL_Surface* surface) const;
    // Draws the tile slid sideways by cut pixels, the part that slides past
    // its own box disappearing (door halves).
    void draw_cut(int x, int y, SDL_Surface* surface, int cut) const;
};

// Top-left pixel of cell n on a sheet.
inline int tile_cell_x(int n) { return (n % TILES_PER_ROW) * TILE_SIZE; }
inline int tile_cell_y(int n) { return (n / TILES_PER_ROW) * TILE_SIZE; }
