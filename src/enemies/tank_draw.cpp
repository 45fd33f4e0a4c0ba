// SPDX-License-Identifier: GPL-3.0-or-later
// Tank and wreck pictures: a 32x16 hull turned by tilt about the middle of
// its top edge, with the turret (or the wreck's explosion) behind it.
#include <SDL/sge.h>

#include "enemies/enemy.h"
#include "enemies/picture_size.h"
#include "enemies/scratch.h"
#include "enemies/tank_look.h"

namespace {

constexpr int HUNTER_BARREL_TILE = 334;
constexpr int HUNTER_DOME_TILE = 460;
constexpr int PATROL_DOME_TILE = 262;
constexpr int WRECK_EXPLOSION_TILE = 248;

// The hunter's barrel turned by -aim: aim counts counter-clockwise, SGE
// turns clockwise.
void draw_hunter_barrel(const Enemy& e, Tile** tiles, SDL_Surface* composite) {
    SDL_Surface* barrel = make_keyed_surface(16, 16);
    SDL_Surface* turned = make_keyed_surface(32, 32);
    if (barrel != nullptr && turned != nullptr) {
        draw_tile(tiles, HUNTER_BARREL_TILE, barrel, 0, 0);
        sge_transform(barrel, turned, (float)-e.aim, 0.75f, 0.75f, 0, 4, 16, 16, 0);
        blit_whole(turned, composite, 8, 0);
    }
    if (barrel != nullptr) SDL_FreeSurface(barrel);
    if (turned != nullptr) SDL_FreeSurface(turned);
}

// Draws a tank (with_turret) or a wreck: what goes behind the hull first,
// then the turned hull over it, then the whole to the destination.
void draw_tank(const Enemy& e, SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y,
               bool with_turret) {
    SDL_Surface* hull = make_keyed_surface(32, 16);
    SDL_Surface* turned = make_keyed_surface(TANK_PICTURE_SIZE, TANK_PICTURE_SIZE);
    SDL_Surface* composite = make_keyed_surface(TANK_PICTURE_SIZE, TANK_PICTURE_SIZE);
    if (hull != nullptr && turned != nullptr && composite != nullptr) {
        HullTiles halves = tank_hull_tiles(e);
        draw_tile(tiles, halves.left, hull, 0, 0);
        draw_tile(tiles, halves.right, hull, 16, 0);
        sge_transform(hull, turned, (float)e.tilt, 1.0f, 1.0f, 16, 8, 24, 24, 0);

        const bool patrol = is_patrol_tank(e.tank_type);
        if (with_turret) {
            if (patrol) {
                draw_tile(tiles, patrol_barrel_tile(e.aim), composite, 16, 8);
                draw_tile(tiles, PATROL_DOME_TILE + e.tank_type, composite, 16, 8);
            } else {
                draw_hunter_barrel(e, tiles, composite);
                draw_tile(tiles, HUNTER_DOME_TILE, composite, 16, 6);
            }
        } else if (e.state >= 0 && e.state < WRECK_EXPLOSION_FRAMES) {
            draw_tile(tiles, WRECK_EXPLOSION_TILE + e.state / 8, composite, 16, patrol ? 8 : 6);
        }

        // The hull covers the lower end of the barrel and of the explosion.
        blit_whole(turned, composite, 0, 0);
        blit_whole(composite, surface, e.x - camera_x + TANK_PICTURE_LEFT,
                   e.y - camera_y + TANK_PICTURE_TOP);
    }
    if (hull != nullptr) SDL_FreeSurface(hull);
    if (turned != nullptr) SDL_FreeSurface(turned);
    if (composite != nullptr) SDL_FreeSurface(composite);
}

}  // namespace

void Enemy::tank_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const {
    draw_tank(*this, surface, tiles, camera_x, camera_y, true);
}

void Enemy::wreck_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const {
    draw_tank(*this, surface, tiles, camera_x, camera_y, false);
}
