// SPDX-License-Identifier: GPL-3.0-or-later
// The world of one level: the tile grid read from a map file and everything
// on it that lives and moves (enemies, doors, switches, fuel stations, smoke).
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdint>

#include "enemies/enemy.h"
#include "gfx/tile.h"
#include "util/cosmetic_random.h"
#include "util/list.h"
#include "world/tile_roles.h"

// Empty rows kept above the file's first row: the sky the ball leaves through.
constexpr int MAP_SKY_ROWS = 8;

// A door half slides at most this far; the file may not ask for more.
constexpr int DOOR_OPENING_MAX = 16;
constexpr int DOOR_OPEN = 14;
constexpr int SWITCH_LIT_FRAMES = 16;

// Outside input limits: a grid larger than this is refused, and no side may
// be so long that its length in 1/512 pixel (x 16 x 512) leaves int range.
constexpr int MAP_MAX_CELLS = 1000000;
constexpr int MAP_MAX_SIDE = 262143;
// Tank cells from the file are limited to this far from the origin, so
// their pixel and 1/512-pixel positions stay well inside int range.
constexpr int MAP_TANK_CELL_LIMIT = 131072;
constexpr int MAP_MAX_TANKS = 4096;

struct Door {
    int x;
    int y;
    int opening;  // pixels each half is slid aside: 0 closed, 14 open
    int motion;   // -1 closing, 0 still, 1 opening
    int link;     // number of the switch that works it; 0 = taking the ball
};

struct Switch {
    int x;
    int y;
    int number;  // 1, 2, 3 ... in row-major order of the grid
    int lit;     // frames left to show the pressed picture
};

struct FuelStation {
    int x;  // top-left cell of the 32x32 station
    int y;
};

struct SmokeSource {
    int x;  // whole map pixels
    int y;
    int vx;  // base speed of its particles, 1/512 pixel per frame
    int vy;
    int age;
};

struct SmokeParticle {
    int x;  // 1/512 pixel, top-left of the puff
    int y;
    int vx;
    int vy;
    int target_vx;
    int target_vy;
    int age;  // 0..255
};

// A rectangle of a drawing window, in window pixels.
struct PaintArea {
    int x, y, w, h;
};

// How Map::cycle answers its probes. quick: from the tiles' bit masks, or by
// drawing only the pixels that can matter; reference: the two whole 64x64
// drawings; cross_check: both, going by the reference and counting every
// answer on which they differ.
enum class ProbeMethod { quick, reference, cross_check };

// How the probes of a map have been answered since it was made.
struct ProbeStats {
    long long masks = 0;          // combined from bit masks
    long long clipped = 0;        // drew only the pixels that matter
    long long full = 0;           // drew the whole 64x64 pictures
    long long skipped = 0;        // bullets whose answer nothing reads this frame
    long long disagreements = 0;  // cross_check: quick and reference differ
};

// A picture tested against the map: bit j of rows[i] is its pixel (j, i),
// solid where set, in a window of at most 64 x 64. left..right and
// top..bottom (right and bottom exclusive) bound the set bits; empty when
// left == right.
struct ProbeShape {
    uint64_t rows[64];
    int left = 0, top = 0, right = 0, bottom = 0;
};

class ProbeKit;

class Map {
public:
    int width = 0;   // columns
    int height = 0;  // rows, with the sky rows on top
    int anim_tick = 0;
    int anim_phase = 0;
    int* grid = nullptr;  // width x height, -1 empty, else 0..499
    List<Enemy> enemies;
    List<Door> doors;
    List<Switch> switches;
    List<FuelStation> fuel_stations;
    List<SmokeParticle> smoke;
    List<SmokeSource> smoke_sources;
    int background = 0;
    Mix_Chunk* shot_sound = nullptr;
    Mix_Chunk* explosion_sound = nullptr;
    Mix_Chunk* enemy_hit_sound = nullptr;
    Mix_Chunk* switch_sound = nullptr;
    ProbeMethod probe_method = ProbeMethod::quick;
    ProbeStats probe_stats;

    // Never fails: a file that cannot be read gives an empty 0 x 0 map.
    explicit Map(const char* path);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    void set_sounds(Mix_Chunk* shot, Mix_Chunk* explosion, Mix_Chunk* enemy_hit,
                    Mix_Chunk* switch_click);
    int get_width() const { return width; }
    int get_height() const { return height; }
    // Column and row of the first ball stand; x and y are left alone if none.
    void find_ball_stand(int& x, int& y) const;

    // Draws the w x h map rectangle at map pixel (left, top) to the surface's
    // (0, 0): background, tiles, smoke, then every enemy but except.
    void draw(SDL_Surface* surface, Tile** tile_set, int left, int top, int w, int h,
              const Enemy* except = nullptr) const;
    // Background, tiles and smoke only.
    void draw_tiles(SDL_Surface* surface, Tile** tile_set, int left, int top, int w, int h) const;
    // The smoke layer alone.
    void draw_smoke(SDL_Surface* surface, Tile** tile_set, int left, int top, int w, int h) const;
    // The walk behind the drawings (map_paint.h): every blit of draw_tiles,
    // then of the enemies, in order, handed to a painter; only cells that
    // overlap area are visited.
    template <class Painter>
    void paint_tiles(Painter& p, Tile** tile_set, int left, int top, int w, int h,
                     const PaintArea& area) const;
    template <class Painter>
    void paint_enemies(Painter& p, Tile** tile_set, int left, int top, int w, int h,
                       const Enemy* except) const;
    // One enemy: its kind's draw operation if it lies in its kind's window.
    template <class Painter>
    void paint_enemy(Painter& p, const Enemy& e, Tile** tile_set, int left, int top, int w,
                     int h) const;
    // What a stored tile shows at the current animation step; -1 = nothing.
    int animated_tile(int t) const;

    // One frame of everything the map owns. Positions in whole pixels,
    // speeds in 1/512 pixel per frame. The smoke draws from random.
    void cycle(int ship_x, int ship_y, int ship_vx, int ship_vy, Tile** mask_set,
               CosmeticRandom& random = run_random);

    void press_switch(int px, int py);
    void toggle_ball_doors();
    bool on_fuel_station(int px, int py) const;

    // 0 nothing hit, 1 hit, 2 an enemy (not a bullet) destroyed.
    int bullet_hit(int px, int py, int damage);

    // Parts of the frame, in the order cycle runs them.
    void advance_animation();
    void cycle_enemies(int ship_x, int ship_y, int ship_vx, int ship_vy, Tile** mask_set,
                       SDL_Surface* a, SDL_Surface* b);
    void cycle_doors_and_switches();
    void cycle_smoke(CosmeticRandom& random);

    // The stored tile at a cell, -1 outside the grid.
    int tile_at(int column, int row) const;

    // Does an enemy bullet touch anything else the map draws? a and b are
    // 64x64 keyed scratch surfaces. The straightforward way: both whole
    // pictures drawn and compared.
    bool bullet_collides(const Enemy* bullet, Tile** mask_set, SDL_Surface* a,
                         SDL_Surface* b) const;
    // The tank's eyes: distances to the ground below its two sides (19 =
    // none within reach) and whether a wall stands beside it. b is a 64x64
    // scratch surface. The straightforward way: the whole terrain drawn.
    void probe_ground(const Enemy* tank, Tile** mask_set, SDL_Surface* b, int& ground_left,
                      int& ground_right, bool& wall_left, bool& wall_right) const;
    // The same two probes with the same answers, fast: only pixels where
    // the answer can lie are looked at, through the tiles' bit masks where
    // every blit there is a plain copy, else by drawing just those pixels.
    // a and b serve as above when drawing is needed.
    bool quick_bullet_collides(const Enemy* bullet, Tile** mask_set, SDL_Surface* a,
                               SDL_Surface* b);
    void quick_probe_ground(const Enemy* tank, Tile** mask_set, SDL_Surface* b, int& ground_left,
                            int& ground_right, bool& wall_left, bool& wall_right);

    // The Game's probes. shape_meets: whether the shape, placed on the w x h
    // window at map pixel (left, top), meets anything that
    // Map::draw(picture, mask_set, left, top, w, h) makes solid; picture
    // (black-keyed, at least w x h) is drawn on only where the bit masks
    // cannot tell. tile_shape: mask tile t drawn at (x, y) of a black
    // picture; false when the tile cannot be described. Sheets, smoke and
    // enemy records may change only before begin_probe_frame; tiles, doors
    // and switches at any time.
    void begin_probe_frame();
    bool shape_meets(const ProbeShape& shape, Tile** mask_set, int left, int top, int w, int h,
                     SDL_Surface* picture);
    bool tile_shape(Tile** mask_set, int t, int x, int y, ProbeShape& out);

private:
    void load(const char* path);
    int door_cut(int column, int row) const;
    ProbeKit& kit();
    // The quick probes inside a pass, where the tile masks checked at its
    // start hold.
    bool bullet_probe(const Enemy* bullet, Tile** mask_set, SDL_Surface* a, SDL_Surface* b);
    void ground_probe(const Enemy* tank, Tile** mask_set, SDL_Surface* b, int& ground_left,
                      int& ground_right, bool& wall_left, bool& wall_right);
    void wreck_weapon_cell(const Enemy* target);

    ProbeKit* probe_kit = nullptr;  // what the probes keep, made at first use
};

// A map file name taken from a pack or a replay may only name a file in the
// maps folder: non-empty, at most 255 bytes, no '/', not "." or "..".
bool map_name_is_safe(const char* name);

// Plays a one-shot on the first free channel; an absent sound plays nothing.
void map_play_sound(Mix_Chunk* sound);
