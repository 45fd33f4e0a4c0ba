// Pictures of enemy bullets, their wall bursts and the bursts of bullets the
// ship shot down.
#include "enemies/enemy.h"
#include "enemies/scratch.h"

void Enemy::bullet_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const {
    // The position is the picture's centre, in 1/512 pixel.
    int px = x / 512 - camera_x - 8;
    int py = y / 512 - camera_y - 8;
    // Burst frames 243..247 last 7, 8, 8, 8, 8 frames.
    int tile = state >= 0 ? sprite : 243 + (-state) / 8;
    draw_tile(tiles, tile, surface, px, py);
}

void Enemy::burst_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const {
    static const int frames[6] = {240, 241, 260, 261, 280, 281};
    if (state < 0 || state > BURST_FRAMES - 1) return;
    // Anchored by its top-left on the old bullet centre, not centred on it:
    // the shot-down burst shows 8 pixels right and down on purpose.
    draw_tile(tiles, frames[state / 8], surface, x - camera_x, y - camera_y);
}
