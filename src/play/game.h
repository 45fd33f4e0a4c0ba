// SPDX-License-Identifier: GPL-3.0-or-later
// One attempt at one level: the ship, the ball, the ship's bullets, the map,
// the tile sheets and the level's sounds. Play depends only on the key arrays
// handed to cycle(), the map file and the mask sheet, so a replay of the key
// bytes flies the same course.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <memory>
#include <vector>

#include "gfx/tile.h"
#include "util/cosmetic_random.h"
#include "util/list.h"
#include "util/units.h"

class Map;
struct ProbeShape;

enum CycleResult {
    CYCLE_CONTINUE = 0,
    CYCLE_SHIP_LOST = 1,
    CYCLE_LEVEL_DONE = 2,
    CYCLE_ABORTED = 3,
};

constexpr int SHIP_TYPES = 3;
constexpr int SHIP_THRUST[SHIP_TYPES] = {24, 18, 11};
constexpr int SHIP_RETRO[SHIP_TYPES] = {8, 0, 0};  // only ship 0 has retro-thrusters
constexpr int SHIP_FUEL_UNIT[SHIP_TYPES] = {64, 64, 96};
constexpr int SHIP_SHOT_COST[SHIP_TYPES] = {40, 64, 96};
constexpr int SHIP_SHOT_SPEED[SHIP_TYPES] = {4, 3, 2};
constexpr int SHIP_SHOT_POWER[SHIP_TYPES] = {1, 2, 4};

constexpr int TANK_UNITS = 50;     // a full tank, in fuel units
constexpr int BEAM_PARTICLES = 64;
constexpr int SPEED_LIMIT = 2048;  // 4 pixels per step on each axis
constexpr int KEY_ESCAPE = 27;

// One shot of the player's ship; positions and speeds in 1/512 pixel.
struct ShipBullet {
    int x = 0;  // top-left of its 16x16 cell
    int y = 0;
    int vx = 0;
    int vy = 0;
    int state = 0;  // 0 flying; after the burst, steps since (removed at 40)
};

class Game {
public:
    char* graphics_dir = nullptr;
    char* sound_dir = nullptr;
    char* maps_dir = nullptr;
    Uint8 last_keys[KEY_COUNT] = {};
    // A hint, drawn only: beside a switch whose doors lie beyond one view of
    // it, a lamp shows whether they stand open, move or are shut. The game
    // screen sets it from the hints option, as it does the catch hint.
    bool show_door_lamps = true;
    SDL_Surface* tile_sheet = nullptr;
    SDL_Surface* mask_sheet = nullptr;
    Tile** tiles = nullptr;
    Tile** mask_tiles = nullptr;
    Mix_Chunk* sound_start = nullptr;
    Mix_Chunk* sound_ship_shot = nullptr;
    Mix_Chunk* sound_shot = nullptr;
    Mix_Chunk* sound_switch = nullptr;
    Mix_Chunk* sound_take_ball = nullptr;
    Mix_Chunk* sound_explosion = nullptr;
    Mix_Chunk* sound_enemy_hit = nullptr;
    Mix_Chunk* sound_thrust = nullptr;
    Mix_Chunk* sound_fuel = nullptr;
    int thrust_channel = -1;
    Map* map = nullptr;
    int ship_state = 0;  // 0 flying, 1 exploding
    int ship_frame = 0;  // flame frame, or steps since the crash
    int ship_x = 0;
    int ship_y = 0;
    int ship_angle = 0;  // degrees, 0 nose up, clockwise; -320..356
    int ship_vx = 0;
    int ship_vy = 0;
    int attractor_frame = 0;
    int ship_type = 0;
    int beam_count = 0;
    int beam_x[BEAM_PARTICLES] = {};
    int beam_y[BEAM_PARTICLES] = {};
    float beam_rate[BEAM_PARTICLES] = {};
    Uint32 beam_colour[BEAM_PARTICLES] = {};
    int ball_state = 0;  // <0 white (counting to a catch), 0 caught, >0 leaving
    int ball_x = 0;
    int ball_y = 0;
    int ball_vx = 0;
    int ball_vy = 0;
    int camera_x = 0;
    int camera_y = 0;
    int fuel = 0;  // ticks
    List<ShipBullet> bullets;
    float fade = 0.0f;
    int fade_mode = 0;  // 0 steady, 1 fading in, 2 fading out
    bool start_sound_pending = true;
    int star_count = 0;
    int* star_x = nullptr;
    int* star_y = nullptr;
    int* star_shade = nullptr;
    int fuel_used = 0;
    int shots_fired = 0;
    int shots_hit = 0;
    int enemies_destroyed = 0;
    // The catch hint (drawn only, never read by a step): whether draw shows
    // it, and how many frames the ring of a catch has spread so far.
    bool catch_hint = false;
    int hint_caught_frames = 0;
    // What the stars, the beam and the smoke draw from (never play).
    CosmeticDraws draws;

    // initial_fuel is in fuel units; ship is 0, 1 or 2. A Game whose tile
    // sheets could not be loaded is not valid and must not be played.
    // draws is where its decoration draws from, the run's generator unless
    // the Game is a ghost or a viewer with one of its own.
    Game(const char* graphics_dir, const char* sound_dir, const char* maps_dir, int initial_fuel,
         const char* map_file, int ship, CosmeticDraws draws = CosmeticDraws());
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool is_valid() const { return valid; }

    CycleResult cycle(const Uint8* keys);
    void draw(SDL_Surface* surface, int width, int height);
    // Only this Game's flying ship, seen through another Game's camera and
    // blended with the frame by alpha (0..255): the ghost of a best run
    // beside the player's. Draws nothing while the ship explodes.
    void draw_ship_only(SDL_Surface* surface, int camera_x, int camera_y, Uint8 alpha);
    // The ball's centre inside the catch box under the ship (the catch
    // test's own bounds).
    bool ball_in_catch_box() const;

    void load_sounds();
    void free_sounds();

    // 1 fuel used, 2 fuel left, 3 shots, 4 hits, 5 destroyed; 0 gives 0 and
    // any other kind -1.
    int get_statistic(int kind) const;

    // The directory prefix and name in one shared buffer, valid until the
    // next call of any of the three.
    const char* graphics_path(const char* name) const;
    const char* sound_path(const char* name) const;
    const char* map_path(const char* name) const;

    // Pixel-exact tests against the map drawn with the mask tiles. They
    // follow map->probe_method: quick answers from bit masks, reference
    // draws the whole pictures, cross_check does both, goes by the drawings
    // and counts disagreements in map->probe_stats.
    bool ship_collides();
    bool mask_collides(int tile, int x, int y);

    int map_width_px() const;
    int map_height_px() const;

private:
    bool valid = false;

    // Scratch pictures kept for the Game's life instead of being made for
    // every test and frame; each use clears what it needs first.
    SDL_Surface* probe_ship = nullptr;      // 32x32: the ship's mask picture
    SDL_Surface* probe_turned = nullptr;    // 64x64: turned and halved
    SDL_Surface* probe_ground64 = nullptr;  // 64x64: the map around the ship
    SDL_Surface* probe_cell = nullptr;      // 32x32: one mask cell at (8, 8)
    SDL_Surface* probe_ground32 = nullptr;  // 32x32: the map around the cell
    SDL_Surface* draw_small = nullptr;      // 32x32 ship picture
    SDL_Surface* draw_large = nullptr;      // 64x64 turned ship
    SDL_Surface* draw_bullet = nullptr;     // 16x16 type 2 bullet
    SDL_Surface* draw_bullet_turned = nullptr;  // 32x32

    // The ball's contact shapes are tested one after another at the same
    // place; while share_ground is set (only inside the ball's sub-step) the
    // map window drawn for one of them serves the next, until a switch press
    // changes the map.
    bool share_ground = false;
    bool ground32_valid = false;
    int ground32_x = 0;
    int ground32_y = 0;

    // The quick tests. Inside cycle() the map's probe frame is begun where
    // the smoke may have changed; a call from outside begins its own.
    bool stepping = false;
    SDL_Surface* probe_area = nullptr;  // 64x64: the pixels the masks cannot tell
    // The turned ship's mask picture of every type, frame and heading met
    // so far: turning is costly and its result depends on nothing else.
    std::vector<std::unique_ptr<ProbeShape>> ship_shapes;
    const ProbeShape* ship_shape(ProbeShape& fresh);
    bool ship_collides_drawn();
    bool mask_collides_drawn(int tile, int x, int y);
    void begin_probes();

    void place_stars();
    void draw_catch_hint(SDL_Surface* surface);
    void step_fade();

    // collision.cpp: the ship's current frame cut from sheet into picture
    // (32x32) and turned and halved into turned (64x64) with its point at
    // (32, 32), the same for drawing and for collisions.
    void turn_ship(SDL_Surface* sheet, SDL_Surface* picture, SDL_Surface* turned) const;

    // ship.cpp
    void ship_control(const Uint8* keys);
    void ship_motion();
    void refuel();
    void start_thrust_sound();
    void stop_thrust_sound();

    // ball.cpp
    void beam_step(const Uint8* keys);
    void spawn_particle(int i);
    void press_switch(int px, int py);
    bool ball_step();
    void ball_catch();
    void ball_tow();
    void ball_bounce();
    bool ball_move();

    // weapons.cpp
    void fire_step(const Uint8* keys);
    void bullets_step();
    void crash();
    bool explosion_count();

    // game_draw.cpp
    void move_camera(int width, int height);
    bool draw_ship(SDL_Surface* surface);
    bool draw_bullets(SDL_Surface* surface);
    void draw_fuel_gauge(SDL_Surface* surface);
    void draw_door_lamps(SDL_Surface* surface, int width, int height);

    void free_scratch();
};

// A 32-bit scratch picture with black as its colour key, kept in *slot and
// made on first use; null when it cannot be made.
SDL_Surface* scratch_surface(SDL_Surface*& slot, int w, int h);

// The 32x32 rectangle of flame frame f of a ship type, the same on the colour
// and the mask sheet.
SDL_Rect ship_picture_rect(int ship_type, int frame);

// The path of the first tile sheet in graphics_dir that cannot be loaded, or
// null when both load. The program checks this once at start-up.
const char* missing_tile_sheet(const char* graphics_dir);

// Plays a one-shot sound on the first free channel; none plays nothing.
void play_sound(Mix_Chunk* chunk);
