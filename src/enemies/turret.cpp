// SPDX-License-Identifier: GPL-3.0-or-later
// Rotating turrets: the plain turret aims straight at the ship, the smart one
// turns 2 degrees a frame toward where a bullet meets the moving ship. Both
// test for a shot once every 128 frames, at a phase the loader staggers.
#include <cmath>

#include "enemies/angles.h"
#include "enemies/enemy.h"
#include "enemies/turret_arc.h"
#include "util/units.h"

namespace {

constexpr int TURRET_FIRE_PERIOD = 128;
constexpr int TURRET_ARMING = 8;
constexpr long long TURRET_RANGE_SQUARED = 30000;

// Fires along angle a (radians, screen sense) from 8 pixels out of the
// turret's centre.
void fire_along(const Enemy& e, float a, List<Enemy>& new_objects, Mix_Chunk* shot_sound) {
    int vx = (int)(std::cos((double)a) * SUBPIXELS);
    int vy = (int)(std::sin((double)a) * SUBPIXELS);
    fire_enemy_bullet(new_objects, shot_sound, subpixel_position(e.x + 8, 8 * vx),
                      subpixel_position(e.y + 8, 8 * vy), vx, vy, TURRET_ARMING);
}

}  // namespace

bool Enemy::turret_cycle(int ship_x, int ship_y, List<Enemy>& new_objects, Mix_Chunk* shot_sound) {
    int dx = ship_x - (x + 8);
    int dy = ship_y - (y + 8);
    float t = (float)std::atan2((double)dy, (double)dx);
    if (state < 0) return false;

    aim = degrees_of(t);
    if (aim < 0) aim += 360;
    int wanted = aim;
    aim = clamp_turret_aim(aim, direction);

    state++;
    if (state < TURRET_FIRE_PERIOD) return true;
    // A clamped barrel means the ship is outside the arc: no shot.
    if (aim == wanted && squared_distance(dx, dy) < TURRET_RANGE_SQUARED) {
        fire_along(*this, t, new_objects, shot_sound);
    }
    state = 0;
    return true;
}

bool Enemy::smart_turret_cycle(int ship_x, int ship_y, int ship_vx, int ship_vy,
                               List<Enemy>& new_objects, Mix_Chunk* shot_sound) {
    int dx = ship_x - (x + 8);
    int dy = ship_y - (y + 8);
    float t = (float)std::atan2((double)dy, (double)dx);
    if (state < 0) return false;

    int n;
    float f;
    if (ship_vx == 0 && ship_vy == 0) {
        n = degrees_of(t);
        f = t;
    } else {
        AngleRange range = turret_search_range(direction);
        float g = lead_angle_search(dx, dy, ship_vx, ship_vy, range.from, range.to);
        float direct = t;
        if (direct < 0) direct = (float)(direct + 6.283184);
        if (g < 0) g = (float)(g + 6.283184);
        // The lead is limited to one radian from the direct line.
        float gap = std::fabs(direct - g);
        if (gap > 1.0 && gap < 5.283184) {
            float d = direct - g;
            g = (d > 0 && d < 3.141592) ? (float)(direct - 1.0) : (float)(direct + 1.0);
        }
        n = degrees_of(g);
        f = g;
    }
    if (n < 0) {
        n += 360;
    } else if (n >= 360) {
        n -= 360;
    }

    turn_barrel_twice(aim, n);
    if (aim < 0) {
        aim += 360;
    } else if (aim >= 360) {
        aim -= 360;
    }
    aim = clamp_turret_aim(aim, direction);

    state++;
    if (state < TURRET_FIRE_PERIOD) return true;
    // Only a barrel that has arrived fires; a target outside the arc is
    // never reached because the clamp holds the barrel short of it.
    if (aim == n && squared_distance(dx, dy) < TURRET_RANGE_SQUARED) {
        fire_along(*this, f, new_objects, shot_sound);
    }
    state = 0;
    return true;
}
