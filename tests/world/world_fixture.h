// SPDX-License-Identifier: GPL-3.0-or-later
// Small synthetic tile sheets and map files for the world tests, so that
// results never depend on the game's art.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "gfx/tile.h"
#include "support/list_records.h"
#include "support/temp_dir.h"
#include "world/map.h"

// A 320x400 sheet cut into 500 tiles, all black (empty) until painted.
struct TestSheet {
    SDL_Surface* surface;
    Tile* tiles[TILE_COUNT];

    TestSheet() {
        surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 400, 32, 0, 0, 0, 0);
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, 0);
        for (int n = 0; n < TILE_COUNT; n++)
            tiles[n] = new Tile(surface, tile_cell_x(n), tile_cell_y(n), TILE_SIZE, TILE_SIZE);
    }
    ~TestSheet() {
        for (Tile* t : tiles) delete t;
        SDL_FreeSurface(surface);
    }
    TestSheet(const TestSheet&) = delete;
    TestSheet& operator=(const TestSheet&) = delete;

    Tile** set() { return tiles; }

    void pixel(int n, int px, int py, Uint32 colour) {
        Uint8* row = (Uint8*)surface->pixels + (tile_cell_y(n) + py) * surface->pitch;
        ((Uint32*)row)[tile_cell_x(n) + px] = colour;
    }
    void fill(int n, Uint32 colour) {
        for (int py = 0; py < TILE_SIZE; py++)
            for (int px = 0; px < TILE_SIZE; px++) pixel(n, px, py, colour);
    }
    // Every cell in its own colour, so a drawn pixel names its tile.
    void fill_with_ids() {
        for (int n = 0; n < TILE_COUNT; n++) fill(n, id_colour(n));
    }
    static Uint32 id_colour(int n) { return 0x400000u | (Uint32)n; }
};

// Tile number shown by an id-coloured pixel, -1 for black.
inline int tile_id(Uint32 colour) { return colour == 0 ? -1 : (int)(colour & 0xFFFFu); }

// A black 32-bit surface with black as colour key, as the game's scratch
// pictures are.
inline SDL_Surface* make_canvas(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
    return s;
}

inline Uint32 pixel_at(SDL_Surface* s, int x, int y) {
    return ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x];
}

// The map files checked in beside the tests.
inline std::string fixture_path(const char* name) {
    return std::string(VEXORB_SOURCE_DIR) + "/tests/world/fixtures/" + name;
}

// A map made from text in a scratch file.
struct TextMap {
    TempDir dir;
    Map map;
    explicit TextMap(const std::string& text) : map(dir.write("level.map", text).c_str()) {}
};

// An empty W x H map file: all cells 0, no tanks, background 0.
inline std::string empty_map_text(int w, int h) {
    std::string text = std::to_string(w) + " " + std::to_string(h) + "\n";
    for (int i = 0; i < w * h; i++) text += "0 ";
    return text + "\n0 0\n";
}

// Enemy records made by hand, in the units each kind uses.
inline Enemy* add_enemy(Map& map, int kind, int x, int y, int hit_points, int state = 0) {
    Enemy* e = new Enemy();
    e->kind = kind;
    e->x = x;
    e->y = y;
    e->hit_points = hit_points;
    e->state = state;
    if (kind == ENEMY_BULLET) e->sprite = ENEMY_BULLET_SPRITE;
    map.enemies.add(e);
    return e;
}
