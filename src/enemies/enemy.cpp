// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/enemy.h"
#include "util/units.h"

// Steps the counters of flying bullets, bursts and wrecks, and holds the shared firing step. A
// false return from bullet_cycle or burst_cycle means the record is finished; a wreck stays.
bool Enemy::damage(int amount) {
    hit_points -= amount;
    return hit_points < 1;
}

void fire_enemy_bullet(List<Enemy>& new_objects, Mix_Chunk* shot_sound, int x, int y, int vx,
                       int vy, int arming_frames) {
    Enemy* bullet = new Enemy();
    bullet->kind = ENEMY_BULLET;
    bullet->state = arming_frames;
    bullet->hit_points = 1;
    bullet->sprite = ENEMY_BULLET_SPRITE;
    bullet->x = x;
    bullet->y = y;
    bullet->vx = vx;
    bullet->vy = vy;
    new_objects.add(bullet);
    if (shot_sound != nullptr) Mix_PlayChannelTimed(-1, shot_sound, 0, -1);
}

bool Enemy::bullet_cycle(int map_width_px, int map_height_px, bool collided) {
    // Arming counts down to 0; a burst counts on from -1 toward -40.
    if (state != 0) state--;
    // Limits are scaled in 64 bits because a large map's width times SUBPIXELS could overflow an
    // int.
    if (x < 0 || (long long)x > (long long)map_width_px * SUBPIXELS || y < 0 ||
        (long long)y > (long long)map_height_px * SUBPIXELS) {
        return false;
    }
    // Tested after the countdown, so a bullet entering with state 1 can burst this frame; from -1,
    // 39 more calls reach -40.
    if (state == 0 && collided) state = -1;
    if (state <= -40) return false;
    // A bullet that starts bursting stays where it collided.
    if (state >= 0) {
        x += vx;
        y += vy;
    }
    return true;
}

bool Enemy::burst_cycle() {
    state++;
    return state < BURST_FRAMES;
}

bool Enemy::wreck_cycle() {
    if (state < WRECK_EXPLOSION_FRAMES) state++;
    return true;
}
