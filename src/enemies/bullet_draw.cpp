// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of enemy bullets, their wall bursts and the bursts of bullets the
// ship shot down.
#include "enemies/enemy.h"
#include "enemies/picture_size.h"
#include "enemies/scratch.h"
#include "util/units.h"

void Enemy::bullet_picture(int camera_x, int camera_y, int& tile, int& px, int& py) const {
    // The position is the picture's centre, in 1/512 pixel.
    px = x / SUBPIXELS - camera_x - 8;
    py = y / SUBPIXELS - camera_y - 8;
    // Burst frames 243..247 last 7, 8, 8, 8, 8 frames.
    tile = state >= 0 ? sprite : 243 + (-state) / 8;
}

void Enemy::bullet_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const {
    int tile, px, py;
    bullet_picture(camera_x, camera_y, tile, px, py);
    draw_tile(tiles, tile, surface, px, py);
}

void Enemy::burst_picture(int camera_x, int camera_y, int& tile, int& px, int& py) const {
    static const int frames[6] = {240, 241, 260, 261, 280, 281};
    tile = state < 0 || state > BURST_FRAMES - 1 ? -1 : frames[state / 8];
    // Anchored by its top-left on the old bullet centre, not centred on it:
    // the shot-down burst shows 8 pixels right and down on purpose.
    px = x - camera_x;
    py = y - camera_y;
}

void Enemy::burst_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const {
    int tile, px, py;
    burst_picture(camera_x, camera_y, tile, px, py);
    if (tile >= 0) draw_tile(tiles, tile, surface, px, py);
}

PictureBox picture_box(const Enemy& e, Tile** tiles) {
    int tile = -1, x = 0, y = 0;
    switch (e.kind) {
        case ENEMY_BULLET: e.bullet_picture(0, 0, tile, x, y); break;
        case ENEMY_BULLET_BURST: e.burst_picture(0, 0, tile, x, y); break;
        case ENEMY_TURRET:
        case ENEMY_SMART_TURRET:
            return {e.x + TURRET_PICTURE_LEFT, e.y + TURRET_PICTURE_TOP, TURRET_PICTURE_SIZE,
                    TURRET_PICTURE_SIZE};
        case ENEMY_TANK:
        case ENEMY_TANK_WRECK:
            return {e.x + TANK_PICTURE_LEFT, e.y + TANK_PICTURE_TOP, TANK_PICTURE_SIZE,
                    TANK_PICTURE_SIZE};
        default: return {0, 0, 0, 0};
    }
    if (tiles == nullptr || tile < 0 || tile >= TILE_COUNT || tiles[tile] == nullptr)
        return {0, 0, 0, 0};
    return {x, y, tiles[tile]->w, tiles[tile]->h};
}
