// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/play_digest.h"

#include <cstring>

#include "play/game.h"
#include "util/fnv_digest.h"
#include "world/map.h"

// Feeds the play state, value by value, into one running FNV hash and returns it. The order of the
// values is part of the result, so moving, adding or dropping one changes every fingerprint and
// makes it incomparable with those taken before. The game is only read.
uint64_t play_state_digest(Game& g) {
    FnvDigest d;
    int ship[] = {g.ship_state, g.ship_frame, g.ship_x, g.ship_y, g.ship_angle, g.ship_vx,
                  g.ship_vy, g.attractor_frame, g.ship_type, g.beam_count, g.ball_state, g.ball_x,
                  g.ball_y, g.ball_vx, g.ball_vy, g.fuel, g.fade_mode, g.fuel_used, g.shots_fired,
                  g.shots_hit, g.enemies_destroyed};
    for (int v : ship) d.add(v);
    uint32_t fade_bits;
    // The raw bits are hashed, so even a difference in the last bit of the fade shows.
    std::memcpy(&fade_bits, &g.fade, 4);
    d.add(fade_bits);
    for (int i = 0; i < KEY_COUNT; i++) d.add(g.last_keys[i]);
    List<ShipBullet> bullets(g.bullets);
    ShipBullet* b;
    while (bullets.iterate(b)) {
        int f[] = {b->x, b->y, b->vx, b->vy, b->state};
        for (int v : f) d.add(v);
    }
    // Marks the end of the bullets. Without it, 13 bullets of 5 values and 5 enemies of 13 values
    // would both be a run of 65 numbers and could hash alike.
    d.add(-1);
    Map& m = *g.map;
    List<Enemy> enemies(m.enemies);
    Enemy* e;
    while (enemies.iterate(e)) {
        int f[] = {e->kind,  e->x,          e->y,      e->hit_points, e->vx,
                   e->vy,    e->direction,  e->state,  e->fire_clock, e->sprite,
                   e->tank_type, e->tilt,   e->aim};
        for (int v : f) d.add(v);
    }
    d.add(-2);
    List<Door> doors(m.doors);
    Door* door;
    while (doors.iterate(door)) {
        int f[] = {door->x, door->y, door->opening, door->motion, door->link};
        for (int v : f) d.add(v);
    }
    List<Switch> switches(m.switches);
    Switch* s;
    while (switches.iterate(s)) {
        int f[] = {s->x, s->y, s->number, s->lit};
        for (int v : f) d.add(v);
    }
    d.add(m.anim_tick);
    d.add(m.anim_phase);
    for (int i = 0; i < m.width * m.height; i++) d.add(m.grid[i]);
    return d.h;
}
