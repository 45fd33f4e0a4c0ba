// SPDX-License-Identifier: GPL-3.0-or-later
// The ship's gun and bullets, the crash and the explosion that follows it.
#include "play/game.h"
#include "play/game_rules.h"
#include "play/ship_direction.h"
#include "shell/keys.h"
#include "util/units.h"
#include "world/map.h"

namespace {

constexpr int BULLET_CELL = 242;  // also the bullet's collision shape
constexpr int BURST_STEPS = 40;
constexpr int EXPLOSION_FADE_STEP = 64;
constexpr int EXPLOSION_STEPS = 96;

}  // namespace

void Game::fire_step(const Uint8* keys) {
    // Fires on the step the key goes down, judged against the Game's own copy
    // of the previous keys so that replays fire the same shots.
    if (!key_down(keys, key_fire) || key_down(last_keys, key_fire)) return;
    int cost = SHIP_SHOT_COST[ship_type];
    if (fuel < cost) return;
    ShipDirection dir(ship_angle);
    ShipBullet* b = new ShipBullet;
    shots_fired += 1;
    b->x = ship_x - 4096;
    b->y = ship_y - 4096;
    b->vx = (int)(dir.cos_a * SHIP_SHOT_SPEED[ship_type] * SUBPIXELS);
    b->vy = (int)(dir.sin_a * SHIP_SHOT_SPEED[ship_type] * SUBPIXELS);
    fuel -= cost;
    fuel_used += cost;
    b->state = 0;
    bullets.add(b);
    play_sound(sound_ship_shot);
}

void Game::bullets_step() {
    long long left = -4096;
    long long top = -4096;
    long long right = (long long)map_width_px() * SUBPIXELS + 4096;
    long long bottom = (long long)map_height_px() * SUBPIXELS + 4096;

    List<ShipBullet> done;
    done.owns_elements = false;
    List<ShipBullet> view(bullets);
    ShipBullet* b;
    while (view.iterate(b)) {
        if (b->state != 0) {
            b->state += 1;
            if (b->state >= BURST_STEPS) done.add(b);
            continue;
        }
        b->x += b->vx;
        b->y += b->vy;
        if (mask_collides(BULLET_CELL, b->x / SUBPIXELS, b->y / SUBPIXELS)) {
            b->state = 1;
            int r = map->bullet_hit(b->x / SUBPIXELS + 8, b->y / SUBPIXELS + 8, SHIP_SHOT_POWER[ship_type]);
            if (r != 0) shots_hit += 1;
            if (r == 2) enemies_destroyed += 1;
            // A hit may have removed or changed records the probes know.
            map->begin_probe_frame();
        } else if (b->x < left || b->x > right || b->y < top || b->y > bottom) {
            done.add(b);
        }
    }
    while (!done.is_empty()) {
        ShipBullet* gone = done.extract_first();
        bullets.remove(gone);
        delete gone;
    }
}

void Game::crash() {
    ship_vx /= 4;  // C division: -7 becomes -1
    ship_vy /= 4;
    ship_state = 1;
    ship_frame = 0;
    play_sound(sound_explosion);
}

// True on the step the explosion is over and the ship counts as lost.
bool Game::explosion_count() {
    stop_thrust_sound();
    ship_frame += 1;
    if (ship_frame >= EXPLOSION_FADE_STEP) fade_mode = 2;
    return ship_frame >= EXPLOSION_STEPS;
}
