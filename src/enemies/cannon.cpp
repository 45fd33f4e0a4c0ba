// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed cannons: a straight shot along the way the cannon faces whenever the
// ship is in the band in front of it. No line of sight is tested: cannons
// fire through walls and their bullets burst there once armed.
#include "enemies/angles.h"
#include "enemies/enemy.h"
#include "util/units.h"

namespace {

struct CannonKind {
    int speed;   // 1/512 pixel per frame
    int arming;  // frames
    int reload;  // frames after a shot
};

constexpr CannonKind CANNON = {SUBPIXELS, 12, 128};
constexpr CannonKind FAST_CANNON = {1536, 8, 64};

// Across the line of fire the band is inclusive, 16 pixels to each side of
// the centre line; along it both bounds are strict and measured from the
// cell's top or left edge, so down and right bands start inside the cell.
bool ship_in_band(int direction, int x, int y, int sx, int sy) {
    switch (direction) {
    case 0: return x - 8 <= sx && sx <= x + 24 && y - 160 < sy && sy < y;
    case 1: return x - 8 <= sx && sx <= x + 24 && y < sy && sy < y + 160;
    case 2: return y - 8 <= sy && sy <= y + 24 && x < sx && sx < x + 160;
    case 3: return y - 8 <= sy && sy <= y + 24 && x - 160 < sx && sx < x;
    default: return false;
    }
}

bool cannon_step(Enemy& e, const CannonKind& k, int sx, int sy, List<Enemy>& new_objects,
                 Mix_Chunk* shot_sound) {
    if (e.state != 0) {
        // Never fires in a frame spent counting, even the one that reaches 0.
        if (e.state > 0) e.state--;
        return e.state >= 0;
    }
    if (!ship_in_band(e.direction, e.x, e.y, sx, sy)) return true;
    int px = 0, py = 0, vx = 0, vy = 0;
    switch (e.direction) {
    case 0: px = e.x + 8;  py = e.y;      vy = -k.speed; break;
    case 1: px = e.x + 8;  py = e.y + 16; vy = k.speed;  break;
    case 2: px = e.x + 16; py = e.y + 7;  vx = k.speed;  break;
    case 3: px = e.x;      py = e.y + 7;  vx = -k.speed; break;
    }
    fire_enemy_bullet(new_objects, shot_sound, subpixel_position(px, 0), subpixel_position(py, 0),
                      vx, vy, k.arming);
    e.state = k.reload;
    return true;
}

}  // namespace

bool Enemy::cannon_cycle(int ship_x, int ship_y, List<Enemy>& new_objects, Mix_Chunk* shot_sound) {
    return cannon_step(*this, CANNON, ship_x, ship_y, new_objects, shot_sound);
}

bool Enemy::fast_cannon_cycle(int ship_x, int ship_y, List<Enemy>& new_objects,
                              Mix_Chunk* shot_sound) {
    return cannon_step(*this, FAST_CANNON, ship_x, ship_y, new_objects, shot_sound);
}
