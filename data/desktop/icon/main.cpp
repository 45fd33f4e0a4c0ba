// SPDX-License-Identifier: GPL-3.0-or-later
// vexorb-icon TILES.pcx TERRAIN.txt OUT_DIR SIZE...
// Draws the desktop icon from the game's own tile sheet: the blue ship with
// its flame lifting the ball out of a cave, in whole-pixel enlargements so
// the pixel art stays crisp. The rock cells come from the terrain
// vocabulary. Writes OUT_DIR/NxN/vexorb.png for every size given.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/pixel.h"
#include "gfx/png_write.h"
#include "gfx/tile.h"
#include "levels/terrain.h"
#include "play/game.h"

namespace {

constexpr int SCENE = 64;         // the picture at one game pixel per pixel
constexpr int SHIP_TYPE = 0;      // the blue ship
constexpr int SHIP_FRAME = 3;     // thrusting, flame at full length
constexpr int BALL_TILE = 321;    // the caught (blue) ball
const char* const ROCK = "rock4";  // the warm sandstone, against the blue ship

struct Rock {
    int full = -1, full_b = -1, rising = -1, falling = -1;
};

// The first cell of each role the icon needs; false when one is missing.
bool rock_cells(const TerrainVocabulary& terrain, Rock& rock) {
    auto first = [&](const char* role) {
        std::vector<int> cells = terrain.cells(ROCK, role);
        return cells.empty() ? -1 : cells[0];
    };
    rock.full = first("full");
    rock.full_b = first("full-b");
    rock.rising = first("slope45-tl");
    rock.falling = first("slope45-tr");
    return rock.full >= 0 && rock.full_b >= 0 && rock.rising >= 0 && rock.falling >= 0;
}

// Copies a rectangle of the sheet onto the picture; black is see-through,
// as the game draws it.
void blit(RgbImage& out, SDL_Surface* sheet, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Uint8 r, g, b;
            SDL_GetRGB(get_pixel(sheet, sx + x, sy + y), sheet->format, &r, &g, &b);
            if (r | g | b) out.set(dx + x, dy + y, r, g, b);
        }
}

void blit_tile(RgbImage& out, SDL_Surface* sheet, int tile, int dx, int dy) {
    blit(out, sheet, tile_cell_x(tile), tile_cell_y(tile), 16, 16, dx, dy);
}

// The night of the cave: dark blue at the top, a little lighter below.
void sky(RgbImage& out) {
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++)
            out.set(x, y, (uint8_t)(8 + 10 * y / out.height), (uint8_t)(10 + 12 * y / out.height),
                    (uint8_t)(26 + 30 * y / out.height));
}

void ship(RgbImage& out, SDL_Surface* sheet, int dx, int dy) {
    SDL_Rect r = ship_picture_rect(SHIP_TYPE, SHIP_FRAME);
    blit(out, sheet, r.x, r.y, r.w, r.h, dx, dy);
}

// 64 x 64: a cave floor with a valley, the ball lifted out of it below the
// ship and the beam's dotted line between them.
RgbImage scene(SDL_Surface* sheet, const Rock& rock) {
    RgbImage out(SCENE, SCENE);
    sky(out);
    for (int i = 0; i < 4; i++) blit_tile(out, sheet, i == 2 ? rock.full_b : rock.full, 16 * i, 48);
    blit_tile(out, sheet, rock.falling, 0, 32);
    blit_tile(out, sheet, rock.rising, 48, 32);
    for (int y = 30; y < 40; y += 3) out.set(31, y, 120, 200, 255);
    blit_tile(out, sheet, BALL_TILE, 24, 38);
    ship(out, sheet, 16, 0);
    return out;
}

// 32 x 32 is too small for the cave: the ship alone over the night.
RgbImage small_picture(SDL_Surface* sheet) {
    RgbImage out(32, 32);
    sky(out);
    ship(out, sheet, 0, 0);
    return out;
}

RgbImage enlarged(const RgbImage& in, int factor) {
    RgbImage out(in.width * factor, in.height * factor);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) {
            const uint8_t* p = in.at(x / factor, y / factor);
            out.set(x, y, p[0], p[1], p[2]);
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: vexorb-icon TILES.pcx TERRAIN.txt OUT_DIR SIZE...\n");
        return 2;
    }
    TerrainVocabulary terrain;
    Diagnostic error;
    Rock rock;
    if (!terrain_read(argv[2], terrain, error)) {
        std::fprintf(stderr, "vexorb-icon: cannot read %s\n", argv[2]);
        return 1;
    }
    if (!rock_cells(terrain, rock)) {
        std::fprintf(stderr, "vexorb-icon: %s has no full, full-b and slope45 cells of %s\n", argv[2], ROCK);
        return 1;
    }
    SDL_Surface* sheet = IMG_Load(argv[1]);
    if (sheet == nullptr) {
        std::fprintf(stderr, "vexorb-icon: cannot load %s\n", argv[1]);
        return 1;
    }
    std::string out_dir = argv[3];
    mkdir(out_dir.c_str(), 0755);
    int status = 0;
    for (int i = 4; i < argc; i++) {
        int size = std::atoi(argv[i]);
        RgbImage picture;
        if (size == 32) picture = small_picture(sheet);
        else if (size >= SCENE && size % SCENE == 0) picture = enlarged(scene(sheet, rock), size / SCENE);
        else {
            std::fprintf(stderr, "vexorb-icon: no picture for size %s (32 or a multiple of 64)\n", argv[i]);
            status = 1;
            continue;
        }
        std::string folder = out_dir + "/" + std::to_string(size) + "x" + std::to_string(size);
        mkdir(folder.c_str(), 0755);
        if (!png_write(folder + "/vexorb.png", picture)) {
            std::fprintf(stderr, "vexorb-icon: cannot write %s/vexorb.png\n", folder.c_str());
            status = 1;
        }
    }
    SDL_FreeSurface(sheet);
    return status;
}
