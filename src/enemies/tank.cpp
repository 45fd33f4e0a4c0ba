// SPDX-License-Identifier: GPL-3.0-or-later
// Tanks: settle onto the ground, tilt with it, drive one pixel every fourth
// frame and fire aimed bullets. Patrol tanks run between walls and aim
// straight; the hunter drives toward the ship and leads its shots.
#include <cmath>
#include <cstdlib>

#include "enemies/angles.h"
#include "enemies/enemy.h"
#include "enemies/tank_look.h"
#include "enemies/turret_arc.h"
#include "util/units.h"

namespace {

constexpr int PATROL_FIRE_PERIOD = 128;
constexpr int HUNTER_FIRE_PERIOD = 96;
constexpr int TANK_ARMING = 8;
constexpr long long TANK_RANGE_SQUARED = 30000;
constexpr int MAX_TILT_STEP = 2;

// Hull angle in whole degrees for a height difference d between the probes.
int slope_degrees(int d) {
    float q = (float)d / 16.0f;
    return degrees_of(std::atan2((double)q, 1.0));
}

// The hunter's target angle in the mathematical sense (1..360), its lead
// limited to a quarter turn from the direct line.
int hunter_target(int dx, int dy, int ship_vx, int ship_vy) {
    float t = (float)std::atan2((double)dy, (double)dx);
    int n;
    if (ship_vx == 0 && ship_vy == 0) {
        n = degrees_of(t);
    } else {
        float g = lead_angle_search(dx, dy, ship_vx, ship_vy, FLOOR_SEARCH_RANGE.from,
                                    FLOOR_SEARCH_RANGE.to);
        float direct = t;
        if (direct < 0) direct = (float)(direct + 6.283184);
        if (g < 0) g = (float)(g + 6.283184);
        float gap = std::fabs(direct - g);
        if (gap > 1.570796 && gap < 4.712388) {
            float d = direct - g;
            g = (d > 0 && d < 3.141592) ? (float)(direct - 1.570796) : (float)(direct + 1.570796);
        }
        n = degrees_of(g);
    }
    while (n < 0) n += 360;
    while (n >= 360) n -= 360;
    return 360 - n;
}

}  // namespace

bool Enemy::tank_cycle(int ship_x, int ship_y, int ship_vx, int ship_vy, int ground_left,
                       int ground_right, bool wall_left, bool wall_right, List<Enemy>& new_objects,
                       Mix_Chunk* shot_sound) {
    const bool patrol = is_patrol_tank(tank_type);

    // Hull tilt, positive when the ground on the right lies lower, changing
    // by at most 2 degrees a frame.
    int old = tilt;
    if (ground_left > ground_right) {
        tilt = -slope_degrees(ground_left - ground_right);
    } else if (ground_right > ground_left) {
        tilt = slope_degrees(ground_right - ground_left);
    } else {
        tilt = 0;
    }
    if (std::abs(old - tilt) > MAX_TILT_STEP) {
        tilt = old < tilt ? old + MAX_TILT_STEP : old - MAX_TILT_STEP;
    }

    // Settling: fall onto the ground or rise out of it, a pixel a frame.
    int m = (ground_left + ground_right) / 2;
    if (m > 0) {
        y++;
        ground_left--;
        ground_right--;
    }
    m = (ground_left + ground_right) / 2;
    if (m < 0) {
        y--;
        ground_left++;
        ground_right++;
    }

    fire_clock++;

    m = (ground_left + ground_right) / 2;
    if (m == 0 && fire_clock % 4 == 0) {
        if (patrol) {
            // A wall turns the tank and it moves off in the same frame.
            if (state == 1) {
                if (wall_right) {
                    state = -1;
                    x--;
                } else {
                    x++;
                }
            } else if (state == -1) {
                if (wall_left) {
                    state = 1;
                    x++;
                } else {
                    x--;
                }
            }
        } else {
            // Within 32 pixels of the ship's column the hunter stands.
            if (x + 32 < ship_x && !wall_right) {
                x++;
                state++;
            }
            if (ship_x < x - 32 && !wall_left) {
                x--;
                state--;
                if (state < 0) state += 256;
            }
        }
    }

    int dx = ship_x - x;
    int dy = ship_y - y;
    float f;
    if (patrol) {
        double t = std::atan2((double)-dy, (double)dx);
        aim = degrees_of(t);
        f = (float)t;
    } else {
        turn_barrel_twice(aim, hunter_target(dx, dy, ship_vx, ship_vy));
        // The barrel stays in the upper half-plane.
        if (aim < 0 || aim > 270) aim = 0;
        if (aim > 180) aim = 180;
        // The hunter fires where its barrel points.
        f = (float)(aim * 3.141592 / 180);
    }

    int period = patrol ? PATROL_FIRE_PERIOD : HUNTER_FIRE_PERIOD;
    if ((patrol || is_hunter_tank(tank_type)) && fire_clock >= period) {
        if (aim > 15 && aim < 175 && squared_distance(dx, dy) < TANK_RANGE_SQUARED) {
            int vx = (int)(std::cos((double)f) * SUBPIXELS);
            int vy = -(int)(std::sin((double)f) * SUBPIXELS);
            int s = patrol ? 6 : 12;
            fire_enemy_bullet(new_objects, shot_sound, subpixel_position(x, s * vx),
                              subpixel_position(y, s * vy), vx, vy, TANK_ARMING);
        }
        // The count restarts whether or not it fired.
        fire_clock = 0;
    }
    return true;
}
