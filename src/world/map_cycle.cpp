// SPDX-License-Identifier: GPL-3.0-or-later
// One 18 ms frame of the map: the animation clock, every enemy with its
// pixel-exact probes, the doors and switches, and the smoke.
#include "util/units.h"
#include "world/map.h"
#include "world/overlap.h"
#include "world/probe_kit.h"

namespace {

SDL_Surface* make_probe_surface() {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0, 0, 0, 0);
    if (s != nullptr) SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
    return s;
}

void clear_black(SDL_Surface* s) { SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0)); }

// Probe surfaces are 32-bit and never need locking.
Uint32 probe_pixel(SDL_Surface* s, int x, int y) {
    return ((const Uint32*)((const Uint8*)s->pixels + y * s->pitch))[x];
}

}  // namespace

void Map::cycle(int ship_x, int ship_y, int ship_vx, int ship_vy, Tile** mask_set, CosmeticRandom& random) {
    advance_animation();
    // The two scratch pictures are kept from frame to frame; every probe
    // blackens what it uses first.
    ProbeKit& k = kit();
    if (k.a == nullptr) k.a = make_probe_surface();
    if (k.b == nullptr) k.b = make_probe_surface();
    // Without scratch pictures nothing of the map moves this frame.
    if (k.a == nullptr || k.b == nullptr) return;
    cycle_enemies(ship_x, ship_y, ship_vx, ship_vy, mask_set, k.a, k.b);
    cycle_doors_and_switches();
    cycle_smoke(random);
}

void Map::advance_animation() {
    anim_tick++;
    if (anim_tick > 24) {
        anim_phase++;
        if (anim_phase < 0 || anim_phase > 7) anim_phase = 0;
        anim_tick = 0;
    }
}

bool Map::bullet_collides(const Enemy* bullet, Tile** mask_set, SDL_Surface* a,
                          SDL_Surface* b) const {
    int px = bullet->x / SUBPIXELS;
    int py = bullet->y / SUBPIXELS;
    clear_black(a);
    clear_black(b);
    bullet->bullet_draw(a, mask_set, px - 32, py - 32);
    // Everything else is solid to a bullet, other bullets included.
    draw(b, mask_set, px - 32, py - 32, 64, 64, bullet);
    return pictures_overlap(a, b);
}

void Map::probe_ground(const Enemy* tank, Tile** mask_set, SDL_Surface* b, int& ground_left,
                       int& ground_right, bool& wall_left, bool& wall_right) const {
    clear_black(b);
    // Terrain only: tanks do not see one another.
    draw_tiles(b, mask_set, tank->x - 32, tank->y - 32, 64, 64);
    ground_left = ground_right = -1;
    for (int i = 32; i < 64 && (ground_left == -1 || ground_right == -1); i++) {
        if (ground_left == -1 && probe_pixel(b, 24, i) != 0) ground_left = i - 45;
        if (ground_right == -1 && probe_pixel(b, 40, i) != 0) ground_right = i - 45;
    }
    if (ground_left == -1) ground_left = 19;
    if (ground_right == -1) ground_right = 19;
    wall_left = probe_pixel(b, 16, 28) != 0;
    wall_right = probe_pixel(b, 48, 28) != 0;
}

void Map::cycle_enemies(int ship_x, int ship_y, int ship_vx, int ship_vy, Tile** mask_set,
                        SDL_Surface* a, SDL_Surface* b) {
    // Sheets do not change during the pass: the tile masks are checked
    // against them once, at their first use in it.
    ProbeKit& k = kit();
    k.next_frame();
    k.index(enemies);
    List<Enemy> new_objects;
    List<Enemy> finished;
    List<Enemy> view(enemies);
    Enemy* e;
    for (size_t visited = 0; view.iterate(e); visited++) {
        bool keep = true;
        switch (e->kind) {
            case ENEMY_BULLET: {
                bool collided = false;
                if (probe_method == ProbeMethod::quick) {
                    // An answer nothing reads need not be worked out.
                    if (e->bullet_reads_collision())
                        collided = bullet_probe(e, mask_set, a, b);
                    else
                        probe_stats.skipped++;
                } else {
                    collided = bullet_collides(e, mask_set, a, b);
                    probe_stats.full++;
                    if (probe_method == ProbeMethod::cross_check &&
                        bullet_probe(e, mask_set, a, b) != collided)
                        probe_stats.disagreements++;
                }
                keep = e->bullet_cycle(width * TILE_SIZE, height * TILE_SIZE, collided);
                break;
            }
            case ENEMY_CANNON:
                keep = e->cannon_cycle(ship_x, ship_y, new_objects, shot_sound);
                break;
            case ENEMY_FAST_CANNON:
                keep = e->fast_cannon_cycle(ship_x, ship_y, new_objects, shot_sound);
                break;
            case ENEMY_TURRET:
                keep = e->turret_cycle(ship_x, ship_y, new_objects, shot_sound);
                break;
            case ENEMY_TANK: {
                int ground_left, ground_right;
                bool wall_left, wall_right;
                if (probe_method == ProbeMethod::quick) {
                    ground_probe(e, mask_set, b, ground_left, ground_right, wall_left, wall_right);
                } else {
                    probe_ground(e, mask_set, b, ground_left, ground_right, wall_left, wall_right);
                    probe_stats.full++;
                    if (probe_method == ProbeMethod::cross_check) {
                        int quick_left, quick_right;
                        bool quick_wall_left, quick_wall_right;
                        ground_probe(e, mask_set, b, quick_left, quick_right, quick_wall_left,
                                     quick_wall_right);
                        if (quick_left != ground_left || quick_right != ground_right ||
                            quick_wall_left != wall_left || quick_wall_right != wall_right)
                            probe_stats.disagreements++;
                    }
                }
                // A tank is never removed here; when shot it turns into a wreck.
                e->tank_cycle(ship_x, ship_y, ship_vx, ship_vy, ground_left, ground_right, wall_left,
                              wall_right, new_objects, shot_sound);
                break;
            }
            case ENEMY_TANK_WRECK:
                e->wreck_cycle();
                break;
            case ENEMY_BULLET_BURST:
                keep = e->burst_cycle();
                break;
            case ENEMY_SMART_TURRET:
                keep = e->smart_turret_cycle(ship_x, ship_y, ship_vx, ship_vy, new_objects,
                                             shot_sound);
                break;
            default:
                break;
        }
        k.respot(visited, e);
        // Finished records stay in the list, and in the probes of the records
        // after them, until the pass is over.
        if (!keep) finished.add(e);
    }
    while (Enemy* done = finished.extract_first()) {
        enemies.remove(done);
        delete done;
    }
    // Bullets fired this frame go in front: they neither move nor collide
    // before the next frame, and the latest fired stands first.
    while (Enemy* fired = new_objects.extract_first()) enemies.insert(fired);
}

void Map::cycle_doors_and_switches() {
    Door* d;
    doors.rewind();
    while (doors.iterate(d)) {
        if (d->motion == -1) {
            if (d->opening <= 0)
                d->motion = 0;
            else
                d->opening--;
        }
        if (d->motion == 1) {
            if (d->opening > 13)
                d->motion = 0;
            else
                d->opening++;
        }
    }
    Switch* s;
    switches.rewind();
    while (switches.iterate(s)) {
        if (s->lit > 0) s->lit--;
    }
}
