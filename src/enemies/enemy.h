// SPDX-License-Identifier: GPL-3.0-or-later
// Every enemy of a level and every bullet an enemy fires is one Enemy record;
// its kind picks the behaviour through switch statements, never virtuals.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "gfx/tile.h"
#include "util/list.h"

enum EnemyKind {
    ENEMY_BULLET = 0,
    ENEMY_CANNON = 1,
    ENEMY_FAST_CANNON = 2,
    ENEMY_TURRET = 3,
    ENEMY_TANK = 4,
    ENEMY_TANK_WRECK = 5,
    ENEMY_BULLET_BURST = 6,
    ENEMY_SMART_TURRET = 7,
};

// Strength each kind starts with.
constexpr int CANNON_HIT_POINTS = 4;
constexpr int FAST_CANNON_HIT_POINTS = 8;
constexpr int TURRET_HIT_POINTS = 12;
constexpr int TANK_HIT_POINTS = 10;

// Tile drawn for a flying enemy bullet.
constexpr int ENEMY_BULLET_SPRITE = 344;

// A wreck's explosion runs this many frames; a shot-down bullet's burst too.
constexpr int WRECK_EXPLOSION_FRAMES = 48;
constexpr int BURST_FRAMES = 48;

// Thirteen signed 32-bit fields in this order; see each kind for units.
struct Enemy {
    Sint32 kind = 0;
    Sint32 x = 0;           // whole map pixels; 1/512 pixel for ENEMY_BULLET
    Sint32 y = 0;
    Sint32 hit_points = 0;
    Sint32 vx = 0;          // bullets: 1/512 pixel per frame
    Sint32 vy = 0;
    Sint32 direction = 0;   // 0 up, 1 down, 2 right, 3 left
    Sint32 state = 0;       // per-kind counter; -1 = destroyed cannon/turret
    Sint32 fire_clock = 0;  // tanks
    Sint32 sprite = 0;      // bullets: always 344
    Sint32 tank_type = 0;   // tanks and wrecks
    Sint32 tilt = 0;        // tanks and wrecks: hull angle in degrees
    Sint32 aim = 0;         // turrets and tanks: barrel angle in degrees

    // Subtracts amount; true when the record is destroyed by it.
    bool damage(int amount);

    bool bullet_cycle(int map_width_px, int map_height_px, bool collided);
    // Whether this frame's bullet_cycle reads its collided argument: only a
    // bullet in flight, or one whose arming ends now, can start to burst.
    bool bullet_reads_collision() const { return state == 0 || state == 1; }
    void bullet_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const;
    // The tile bullet_draw shows and where its top-left lands.
    void bullet_picture(int camera_x, int camera_y, int& tile, int& x, int& y) const;
    bool burst_cycle();
    void burst_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const;
    // The tile burst_draw shows (-1 once the burst is over) and its top-left.
    void burst_picture(int camera_x, int camera_y, int& tile, int& x, int& y) const;

    bool cannon_cycle(int ship_x, int ship_y, List<Enemy>& new_objects, Mix_Chunk* shot_sound);
    bool fast_cannon_cycle(int ship_x, int ship_y, List<Enemy>& new_objects, Mix_Chunk* shot_sound);

    bool turret_cycle(int ship_x, int ship_y, List<Enemy>& new_objects, Mix_Chunk* shot_sound);
    bool smart_turret_cycle(int ship_x, int ship_y, int ship_vx, int ship_vy,
                            List<Enemy>& new_objects, Mix_Chunk* shot_sound);
    void turret_draw(SDL_Surface* surface, Tile** tiles, int base_tile, int camera_x, int camera_y) const;
    void smart_turret_draw(SDL_Surface* surface, Tile** tiles, int base_tile, int camera_x,
                           int camera_y) const;

    // Ground values: how far the first solid pixel below y + 13 lies in the
    // columns x - 8 and x + 8 (19 when none within 32 rows); walls: whether
    // (x - 16, y - 4) and (x + 16, y - 4) are solid. Always true: a tank is
    // never removed, it turns into a wreck when shot.
    bool tank_cycle(int ship_x, int ship_y, int ship_vx, int ship_vy, int ground_left,
                    int ground_right, bool wall_left, bool wall_right, List<Enemy>& new_objects,
                    Mix_Chunk* shot_sound);
    void tank_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const;
    // The wreck's explosion counter: up to 48, then it rests. Always true.
    bool wreck_cycle();
    void wreck_draw(SDL_Surface* surface, Tile** tiles, int camera_x, int camera_y) const;
};

// The rectangle of the map a record's picture can cover, in whole pixels:
// drawings that cannot reach a small window are skipped by it. Empty (w = 0)
// for kinds without a picture of their own.
struct PictureBox {
    int x, y, w, h;
};
PictureBox picture_box(const Enemy& e, Tile** tiles);

// The common firing step of every armed enemy: appends a bullet at (x, y)
// with speed (vx, vy), all in 1/512 pixel, that ignores collisions for
// arming_frames, and plays the shot sound when there is one.
void fire_enemy_bullet(List<Enemy>& new_objects, Mix_Chunk* shot_sound, int x, int y, int vx,
                       int vy, int arming_frames);

// Direction (radians, single precision) in which a bullet flying 1 pixel per
// frame from the origin meets a target at (dx, dy) pixels moving with
// (ship_vx, ship_vy) in 1/512 pixel per frame; searched over [from, to) in
// 0.02 steps, 0 when no direction is found.
float lead_angle_search(int dx, int dy, int ship_vx, int ship_vy, float from, float to);
