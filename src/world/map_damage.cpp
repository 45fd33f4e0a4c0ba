// SPDX-License-Identifier: GPL-3.0-or-later
// What a shot of the ship does to the enemies: the hit search, wrecked
// weapon tiles and the smoke a destruction leaves.
#include "util/units.h"
#include "world/map.h"

namespace {

bool can_be_hit(int kind) {
    switch (kind) {
        case ENEMY_BULLET:
        case ENEMY_CANNON:
        case ENEMY_FAST_CANNON:
        case ENEMY_TURRET:
        case ENEMY_TANK:
        case ENEMY_SMART_TURRET: return true;
        default: return false;
    }
}

bool is_weapon(int kind) {
    return kind == ENEMY_CANNON || kind == ENEMY_FAST_CANNON || kind == ENEMY_TURRET ||
           kind == ENEMY_SMART_TURRET;
}

// Squared distance of a shot to the point a record is hit at.
long long hit_distance(const Enemy* e, int px, int py) {
    long long rx = e->x, ry = e->y;
    if (e->kind == ENEMY_BULLET) {
        rx = e->x / SUBPIXELS;
        ry = e->y / SUBPIXELS;
    } else if (is_weapon(e->kind)) {
        rx = e->x + 8;
        ry = e->y + 8;
    }
    long long dx = px - rx, dy = py - ry;
    return dx * dx + dy * dy;
}

int hit_reach(const Enemy* e) {
    if (e->kind == ENEMY_TURRET || e->kind == ENEMY_SMART_TURRET) return 200;
    if (e->kind == ENEMY_TANK && e->tank_type == 3) return 200;
    return 100;
}

}  // namespace

void Map::wreck_weapon_cell(const Enemy* target) {
    int column = target->x / 16;
    int row = target->y / 16;
    // A cell that is no weapon any more (wrecked already, or changed) is
    // left alone.
    WeaponTile w;
    if (!weapon_for_tile(tile_at(column, row), w)) return;
    grid[row * width + column] = w.wreck;
    int direction = w.direction;
    // The smoke leaves the way the weapon faced.
    static const int speed_x[4] = {0, 0, 128, -128};
    static const int speed_y[4] = {-128, 128, 0, 0};
    smoke_sources.add(
        new SmokeSource{target->x + 6, target->y + 6, speed_x[direction], speed_y[direction], 0});
}

int Map::bullet_hit(int px, int py, int damage) {
    Enemy* target = nullptr;
    long long target_d = 0;
    List<Enemy> view(enemies);
    Enemy* e;
    while (view.iterate(e)) {
        if (!can_be_hit(e->kind)) continue;
        long long d = hit_distance(e, px, py);
        // Once there is a target, any strictly nearer record replaces it,
        // whatever that record's own reach.
        if ((target == nullptr && d < hit_reach(e)) || (target != nullptr && d < target_d)) {
            target = e;
            target_d = d;
        }
    }
    if (target == nullptr) return 0;
    map_play_sound(enemy_hit_sound);
    if (!target->damage(damage)) return 1;

    switch (target->kind) {
        case ENEMY_BULLET:
            // A shot-down bullet is no enemy destroyed: the result stays 1.
            target->kind = ENEMY_BULLET_BURST;
            target->state = 0;
            target->x /= SUBPIXELS;
            target->y /= SUBPIXELS;
            return 1;
        case ENEMY_TANK:
            map_play_sound(explosion_sound);
            target->kind = ENEMY_TANK_WRECK;
            target->state = 0;
            smoke_sources.add(new SmokeSource{target->x, target->y, 0, -128, 0});
            return 2;
        default:
            // A weapon destroyed twice in one frame explodes twice, but its
            // cell is wrecked already, so it smokes only once.
            wreck_weapon_cell(target);
            map_play_sound(explosion_sound);
            target->state = -1;
            return 2;
    }
}
