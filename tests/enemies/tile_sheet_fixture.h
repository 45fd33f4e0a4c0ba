// SPDX-License-Identifier: GPL-3.0-or-later
// A synthetic 320x400 tile sheet whose every cell is a solid block of its own
// colour, cut into the 500 tiles the enemies draw from, plus a canvas to draw
// on. Reading a canvas pixel tells which tile landed there.
#pragma once

#include <SDL/SDL.h>

#include "gfx/tile.h"

inline Uint32 cell_colour(int n) { return 0xA00000u | (Uint32)(n + 1); }

inline Uint32 read_pixel(SDL_Surface* s, int x, int y) {
    return ((Uint32*)s->pixels)[y * (s->pitch / 4) + x];
}

// The tile number whose colour is at (x, y); -1 for black (nothing drawn).
inline int tile_at(SDL_Surface* s, int x, int y) {
    Uint32 p = read_pixel(s, x, y) & 0xFFFFFFu;
    if (p == 0) return -1;
    if ((p & 0xFF0000u) != 0xA00000u) return -2;  // not a sheet colour
    return (int)(p & 0xFFFFu) - 1;
}

struct TileSheet {
    SDL_Surface* sheet;
    Tile** tiles;  // exactly TILE_COUNT entries, so a stray index is caught

    TileSheet() {
        sheet = SDL_CreateRGBSurface(0, 320, 400, 32, 0, 0, 0, 0);
        SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, 0);
        tiles = new Tile*[TILE_COUNT];
        for (int n = 0; n < TILE_COUNT; n++) {
            fill_cell(n, cell_colour(n));
            tiles[n] = new Tile(sheet, tile_cell_x(n), tile_cell_y(n), TILE_SIZE, TILE_SIZE);
        }
    }
    ~TileSheet() {
        for (int n = 0; n < TILE_COUNT; n++) delete tiles[n];
        delete[] tiles;
        SDL_FreeSurface(sheet);
    }
    TileSheet(const TileSheet&) = delete;
    TileSheet& operator=(const TileSheet&) = delete;

    void fill_cell(int n, Uint32 colour) {
        SDL_Rect r = {(Sint16)tile_cell_x(n), (Sint16)tile_cell_y(n), TILE_SIZE, TILE_SIZE};
        SDL_FillRect(sheet, &r, colour);
    }
    // Makes a cell transparent, to see what lies behind it.
    void clear_cell(int n) { fill_cell(n, 0); }
    // Makes a cell a barrel as the game draws them: a bar on rows 3..5 from
    // the left edge, pointing right.
    void make_barrel(int n) {
        clear_cell(n);
        SDL_Rect r = {(Sint16)tile_cell_x(n), (Sint16)(tile_cell_y(n) + 3), 14, 3};
        SDL_FillRect(sheet, &r, cell_colour(n));
    }
};

struct Canvas {
    SDL_Surface* surface;
    explicit Canvas(int w = 320, int h = 240) {
        surface = SDL_CreateRGBSurface(0, w, h, 32, 0, 0, 0, 0);
    }
    ~Canvas() { SDL_FreeSurface(surface); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int at(int x, int y) const { return tile_at(surface, x, y); }

    // Bounding box of everything drawn; false when nothing was.
    bool drawn_box(int& left, int& top, int& right, int& bottom) const {
        left = surface->w;
        top = surface->h;
        right = -1;
        bottom = -1;
        for (int y = 0; y < surface->h; y++) {
            for (int x = 0; x < surface->w; x++) {
                if ((read_pixel(surface, x, y) & 0xFFFFFFu) == 0) continue;
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                if (y > bottom) bottom = y;
            }
        }
        return right >= 0;
    }
    // Whether any pixel of tile n was drawn, and where the first one is.
    bool find(int n, int& fx, int& fy) const {
        for (int y = 0; y < surface->h; y++) {
            for (int x = 0; x < surface->w; x++) {
                if (at(x, y) == n) {
                    fx = x;
                    fy = y;
                    return true;
                }
            }
        }
        return false;
    }
};
