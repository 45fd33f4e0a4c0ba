// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_render.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <sge.h>

#include "enemies/scratch.h"
#include "gfx/picture.h"
#include "gfx/picture_names.h"
#include "gfx/tile.h"
#include "levels/map_file.h"
#include "world/map.h"

namespace {

// Draws a whole level off screen and hands it back as plain RGB pixels. The map file is read
// first, so that a bad one is reported, then the colour and mask sheets are cut into tiles, and
// the mask tiles are used to step each tank onto its ground. After that, stars, map, ball and ship
// are painted on one 32-bit canvas in that order, each layer covering the one before, and the
// canvas is copied into the result. Tanks must be settled before the map is drawn, or they would
// appear at their unsettled heights.
SDL_Surface* load_sheet(const std::string& path) {
    SDL_Surface* loaded = picture_read(path.c_str());
    if (loaded == nullptr) return nullptr;
    // The copy has a fixed 32-bit layout without alpha, whatever format the picture had. Key 0 is
    // black in this layout, so black pixels are left out when the sheet is drawn.
    SDL_Surface* sheet =
        SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (sheet != nullptr) {
        SDL_BlitSurface(loaded, nullptr, sheet, nullptr);
        SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, 0);
    }
    SDL_FreeSurface(loaded);
    return sheet;
}

struct TileSet {
    SDL_Surface* sheet = nullptr;
    // Entries stay null when the sheet fails to load, and deleting a null pointer does nothing, so
    // the destructor needs no test for them.
    Tile* tiles[TILE_COUNT] = {};

    explicit TileSet(const std::string& path) {
        sheet = load_sheet(path);
        if (sheet == nullptr) return;
        for (int n = 0; n < TILE_COUNT; n++)
            tiles[n] = new Tile(sheet, tile_cell_x(n), tile_cell_y(n), TILE_SIZE, TILE_SIZE);
    }
    ~TileSet() {
        for (Tile* t : tiles) delete t;
        if (sheet != nullptr) SDL_FreeSurface(sheet);
    }
    // The set owns raw pointers, so a copy would delete the tiles and free the sheet a second
    // time.
    TileSet(const TileSet&) = delete;
    TileSet& operator=(const TileSet&) = delete;
};

// Lets each tank sink or fall onto its ground, as it does in its first frames.
void settle_tanks(Map& map, Tile** mask) {
    SDL_Surface* scratch = make_keyed_surface(64, 64);
    if (scratch == nullptr) return;
    List<Enemy> view(map.enemies);
    Enemy* e;
    while (view.iterate(e)) {
        if (e->kind != ENEMY_TANK) continue;
        // One pixel per step, 64 at most, so a tank that finds no rest cannot hold the loop.
        for (int step = 0; step < 64; step++) {
            int left, right;
            bool wall_left, wall_right;
            map.probe_ground(e, mask, scratch, left, right, wall_left, wall_right);
            // Division drops the fraction towards zero: readings of 1 and 0 give 0 and count as
            // settled, while 3 and 1 give 2 and move the tank one pixel down.
            int m = (left + right) / 2;
            if (m == 0 || left == 19 || right == 19) break;
            e->y += m > 0 ? 1 : -1;
        }
    }
    SDL_FreeSurface(scratch);
}

// Grey dots in the sky rows, the same for every run.
void draw_stars(SDL_Surface* s, int width_px) {
    unsigned seed = 12345u;
    int count = width_px / 2;
    for (int i = 0; i < count; i++) {
        // The unsigned product wraps round by rule. The low 8 bits are dropped before use because
        // they repeat soonest in this kind of generator.
        seed = seed * 1103515245u + 12345u;
        int x = (int)((seed >> 8) % (unsigned)width_px);
        seed = seed * 1103515245u + 12345u;
        // The remainder is 0..125, so stars fall on rows 1..126.
        int y = 1 + (int)((seed >> 8) % 126u);
        seed = seed * 1103515245u + 12345u;
        Uint8 shade = (Uint8)(60 + (seed >> 8) % 160);
        SDL_Rect r = {(Sint16)x, (Sint16)y, 1, 1};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, shade, shade, shade));
    }
}

// Ship 1's resting picture at half size, turned about its pivot, nose up.
void draw_ship(SDL_Surface* s, SDL_Surface* sheet, int x, int y) {
    SDL_Surface* picture = make_keyed_surface(32, 32);
    if (picture == nullptr) return;
    SDL_Rect from = {32, 240, 32, 32};
    SDL_BlitSurface(sheet, &from, picture, nullptr);
    // Point (16, 14) of the picture is the pivot and lands on (x, y).
    sge_transform(picture, s, 0.0f, 0.5f, 0.5f, 16, 14, (Sint16)x, (Sint16)y, 0);
    SDL_FreeSurface(picture);
}

}  // namespace

bool map_render(const std::string& map_path, const std::string& graphics_dir, RgbImage& out,
                Diagnostic& error) {
    MapFile file;
    if (!map_file_read(map_path, file, error)) return false;
    TileSet colour(graphics_dir + "/" + TILES_PICTURE);
    TileSet mask(graphics_dir + "/" + TILES_MASK_PICTURE);
    if (colour.sheet == nullptr || mask.sheet == nullptr) {
        error = Diagnostic{graphics_dir, 0, 0, "cannot load tiles.pcx and tiles-mask.pcx there"};
        return false;
    }
    // The map is built from the path again; the parsed file above only serves to report errors.
    Map map(map_path.c_str());
    int w = map.get_width() * TILE_SIZE;
    int h = map.get_height() * TILE_SIZE;
    SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (canvas == nullptr) {
        error = Diagnostic{map_path, 0, 0, "the picture is too large to draw"};
        return false;
    }
    settle_tanks(map, mask.tiles);
    draw_stars(canvas, w);
    map.draw(canvas, colour.tiles, 0, 0, w, h);
    int column = 0, row = 0;
    map.find_ball_stand(column, row);
    colour.tiles[320]->draw(column * TILE_SIZE, row * TILE_SIZE - 6, canvas);
    draw_ship(canvas, colour.sheet, map.get_width() * 8, 32);

    out = RgbImage(w, h);
    for (int y = 0; y < h; y++) {
        // The pitch counts bytes and can be more than w * 4, so each row's start is found in bytes
        // first.
        const Uint32* line = (const Uint32*)((const Uint8*)canvas->pixels + y * canvas->pitch);
        for (int x = 0; x < w; x++) {
            Uint32 p = line[x];
            out.set(x, y, (Uint8)(p >> 16), (Uint8)(p >> 8), (Uint8)p);
        }
    }
    SDL_FreeSurface(canvas);
    return true;
}
