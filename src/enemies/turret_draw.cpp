// SPDX-License-Identifier: GPL-3.0-or-later
// Turret pictures: the base tile of the cell over a barrel that SGE turns by
// aim and shrinks to three quarters.
#include <SDL/sge.h>

#include "enemies/enemy.h"
#include "enemies/picture_size.h"
#include "enemies/scratch.h"

namespace {

constexpr int TURRET_BARREL_TILE = 254;
constexpr int SMART_TURRET_BARREL_TILE = 334;

void draw_turret(const Enemy& e, SDL_Surface* surface, Tile** tiles, int barrel_tile,
                 int base_tile, int camera_x, int camera_y) {
    if (e.state < 0) return;  // destroyed, waiting for removal
    SDL_Surface* barrel = make_keyed_surface(16, 16);
    SDL_Surface* turned = make_keyed_surface(TURRET_PICTURE_SIZE, TURRET_PICTURE_SIZE);
    if (barrel != nullptr && turned != nullptr) {
        draw_tile(tiles, barrel_tile, barrel, 0, 0);
        // The barrel points right; its left end on row 4 is the pivot, put
        // in the middle of the 32x32 picture. Positive aim turns clockwise.
        sge_transform(barrel, turned, (float)e.aim, 0.75f, 0.75f, 0, 4, 16, 16, 0);
        // The base covers the inner end of the barrel.
        draw_tile(tiles, base_tile, turned, 8, 8);
        blit_whole(turned, surface, e.x - camera_x + TURRET_PICTURE_LEFT,
                   e.y - camera_y + TURRET_PICTURE_TOP);
    }
    if (barrel != nullptr) SDL_FreeSurface(barrel);
    if (turned != nullptr) SDL_FreeSurface(turned);
}

}  // namespace

void Enemy::turret_draw(SDL_Surface* surface, Tile** tiles, int base_tile, int camera_x,
                        int camera_y) const {
    draw_turret(*this, surface, tiles, TURRET_BARREL_TILE, base_tile, camera_x, camera_y);
}

void Enemy::smart_turret_draw(SDL_Surface* surface, Tile** tiles, int base_tile, int camera_x,
                              int camera_y) const {
    draw_turret(*this, surface, tiles, SMART_TURRET_BARREL_TILE, base_tile, camera_x, camera_y);
}
