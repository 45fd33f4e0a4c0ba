// SPDX-License-Identifier: GPL-3.0-or-later
// The attractor beam, catching the ball, towing it and its bounces.
#include "play/game.h"
#include "play/game_rules.h"
#include "shell/keys.h"
#include "util/units.h"
#include "world/map.h"

namespace {

// Mask cells of the ball's four contact shapes.
constexpr int BALL_LOWER_SIDE = 360;
constexpr int BALL_UPPER_SIDE = 340;
constexpr int BALL_RIGHT_SIDE = 342;
constexpr int BALL_LEFT_SIDE = 362;

int bounce(int speed) { return (int)(speed * -0.75); }

}  // namespace

// The beam particles are decoration only: the catch test never looks at them.
void Game::spawn_particle(int i) {
    beam_x[i] = ship_x - 4096 + draws.below(8192);
    beam_y[i] = ship_y + 8192 + draws.below(8192);
    beam_rate[i] = (float)(draws.below(5) + 5) / 10;
    beam_colour[i] = 0;
}

void Game::beam_step(const Uint8* keys) {
    if (key_down(keys, key_attractor)) {
        attractor_frame += 1;
        if (attractor_frame > 4) attractor_frame = 1;
        if (beam_count < BEAM_PARTICLES) {
            spawn_particle(beam_count);
            beam_count += 1;
        }
    } else {
        attractor_frame = 0;
        if (beam_count > 0) beam_count -= 8;
        if (beam_count < 0) beam_count = 0;
    }
    for (int i = 0; i < beam_count; i++) {
        float rate = beam_rate[i];
        int px = beam_x[i] + (int)(ship_vx * 0.9);
        int py = beam_y[i] + (int)(ship_vy * 0.9);
        px = (int)(ship_x * (1 - rate) + px * rate);
        py = (int)(ship_y * (1 - rate) + py * rate);
        beam_x[i] = px;
        beam_y[i] = py;
        if (std::abs(ship_x - px) < 1024 && std::abs(ship_y - py) < 1024) spawn_particle(i);
    }
}

// A bounce presses the switch under the touching edge; a lit switch may
// look different, so the shared map window is drawn afresh after it.
void Game::press_switch(int px, int py) {
    map->press_switch(px, py);
    ground32_valid = false;
}

bool Game::ball_in_catch_box() const {
    int bx = ball_x / SUBPIXELS + 8;
    int by = ball_y / SUBPIXELS + 8;
    int sx = ship_x / SUBPIXELS;
    int sy = ship_y / SUBPIXELS + 8;
    return sx - 8 < bx && bx < sx + 8 && sy < by && by < sy + 32;
}

// True when the ball has been carried out long enough to end the level.
// Catch: the ball's centre just under the ship, attractor held, for 32
// steps in a row.
void Game::ball_catch() {
    if (attractor_frame != 0 && ball_in_catch_box() && ball_state < 0) {
        ball_state += 1;
        if (ball_state == 0) {
            play_sound(sound_take_ball);
            map->toggle_ball_doors();
        }
    } else if (ball_state < 0) {
        ball_state = -32;
    }
}

// Towed: the nearer the ball, the more of four rings pull it, each by 2 a
// step on each axis, toward centring it on the ship.
void Game::ball_tow() {
    int dx = ball_x / SUBPIXELS - ship_x / SUBPIXELS;
    int dy = ball_y / SUBPIXELS - ship_y / SUBPIXELS;
    long long d2 = (long long)dx * dx + (long long)dy * dy;
    int tx = ship_x - 4096;
    int ty = ship_y - 4096;
    const int rings[4] = {10000, 4000, 1000, 100};
    for (int ring : rings) {
        if (d2 >= ring) continue;
        if (tx < ball_x) ball_vx -= 2;
        if (tx > ball_x) ball_vx += 2;
        if (ty < ball_y) ball_vy -= 2;
        if (ty > ball_y) ball_vy += 2;
    }
}

// Each side of the ball that meets the mask bounces it or pushes it off,
// and a bounce presses a switch there.
void Game::ball_bounce() {
    int px = ball_x / SUBPIXELS;
    int py = ball_y / SUBPIXELS;
    share_ground = true;
    ground32_valid = false;
    if (mask_collides(BALL_LOWER_SIDE, px, py)) {
        if (ball_vy > 0) {
            ball_vy = bounce(ball_vy);
            press_switch(px + 8, py + 12);
        } else if (mask_collides(BALL_LOWER_SIDE, px, py - 1)) {
            ball_vy -= 2;
        }
    } else {
        // Gravity acts only while the ball's underside is free.
        ball_vy += 2;
    }
    if (mask_collides(BALL_UPPER_SIDE, px, py)) {
        if (ball_vy < 0) {
            ball_vy = bounce(ball_vy);
            press_switch(px + 8, py + 4);
        } else {
            ball_vy += 2;
        }
    }
    if (mask_collides(BALL_RIGHT_SIDE, px, py)) {
        if (ball_vx > 0) {
            ball_vx = bounce(ball_vx);
            press_switch(px + 12, py + 8);
        } else {
            ball_vx -= 2;
        }
    }
    if (mask_collides(BALL_LEFT_SIDE, px, py)) {
        if (ball_vx < 0) {
            ball_vx = bounce(ball_vx);
            press_switch(px + 4, py + 8);
        } else {
            ball_vx += 2;
        }
    }
    share_ground = false;
    ground32_valid = false;
}

// Moves the ball and holds it inside the map; true once it has been out
// through the top for 32 steps.
bool Game::ball_move() {
    ball_vx = clamp_speed(ball_vx);
    ball_vy = clamp_speed(ball_vy);
    ball_x += ball_vx;
    ball_y += ball_vy;

    if (ball_x / SUBPIXELS < 0) {
        ball_x = 0;
        ball_vx = 0;
    }
    if (ball_y / SUBPIXELS < 0 && ball_state >= 0) {
        fade_mode = 2;
        ball_vy = -SUBPIXELS;
        ball_state += 1;
        if (ball_state >= 32) return true;
    }
    int right = (map->get_width() - 1) * 16;
    if (ball_x / SUBPIXELS > right) {
        ball_x = subpixel_edge(right);
        ball_vx = 0;
    }
    int bottom = (map->get_height() - 1) * 16;
    if (ball_y / SUBPIXELS > bottom) {
        ball_y = subpixel_edge(bottom);
        ball_vy = 0;
    }
    return false;
}

bool Game::ball_step() {
    if (ball_vx > 0)
        ball_vx -= 1;
    else if (ball_vx < 0)
        ball_vx += 1;

    ball_catch();
    if (ball_state == 0) ball_tow();
    ball_bounce();
    return ball_move();
}
