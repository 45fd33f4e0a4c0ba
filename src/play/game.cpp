// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/game.h"

#include <SDL/SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "gfx/picture.h"
#include "gfx/picture_names.h"
#include "util/regular_file.h"
#include "util/units.h"
#include "world/map.h"

namespace {

// One buffer for all three path helpers, as the screens expect; long enough
// for any directory prefix plus a 255-byte file name.
char path_buffer[1024];

// Builds one attempt at a level and advances it one step per cycle call. The constructor loads the
// sheets, the map and the sounds, places ship and ball, and sets valid last; cycle refuses a Game
// that never got that far. A step runs controls, ship motion, ball, bullets, map and the ship's
// collision in that order, and an early result skips the rest. The path helpers share one static
// buffer, so each path must be used before the next is built.
const char* join_path(const char* dir, const char* name) {
    // A null part counts as empty, and a path over 1023 bytes is cut but still terminated.
    std::snprintf(path_buffer, sizeof path_buffer, "%s%s", dir != nullptr ? dir : "",
                  name != nullptr ? name : "");
    return path_buffer;
}

char* copy_string(const char* text) {
    if (text == nullptr) text = "";
    size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    // The extra byte carries the terminator; the copy is released with delete[] in the destructor.
    std::memcpy(copy, text, n + 1);
    return copy;
}

Tile** cut_sheet(SDL_Surface* sheet) {
    Tile** set = new Tile*[TILE_COUNT];
    for (int i = 0; i < TILE_COUNT; i++)
        set[i] = new Tile(sheet, tile_cell_x(i), tile_cell_y(i), TILE_SIZE, TILE_SIZE);
    return set;
}

void free_tiles(Tile**& set) {
    // A Game whose sheets failed to load never cut any tiles, so null is a normal case here.
    if (set == nullptr) return;
    for (int i = 0; i < TILE_COUNT; i++) delete set[i];
    delete[] set;
    set = nullptr;
}

Mix_Chunk* load_chunk(const char* path) {
    SDL_RWops* stream = open_regular_rwops(path);
    if (stream == nullptr) return nullptr;
    // The 1 hands the stream to SDL_mixer, which closes it, so it must not be closed here as well.
    return Mix_LoadWAV_RW(stream, 1);
}

void free_chunk(Mix_Chunk*& chunk) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
}

}  // namespace

void play_sound(Mix_Chunk* chunk) {
    // Zero loops plays the chunk once, and the final -1 sets no time limit.
    if (chunk != nullptr) Mix_PlayChannelTimed(-1, chunk, 0, -1);
}

const char* missing_tile_sheet(const char* graphics_dir) {
    // Static because the path is returned; the next call overwrites it.
    static char missing[1024];
    const char* names[2] = {TILES_PICTURE, TILES_MASK_PICTURE};
    for (const char* name : names) {
        std::snprintf(missing, sizeof missing, "%s%s", graphics_dir, name);
        // Each sheet is loaded only to prove that it can be, then freed at once.
        SDL_Surface* sheet = picture_read(missing);
        if (sheet == nullptr) return missing;
        SDL_FreeSurface(sheet);
    }
    return nullptr;
}

Game::Game(const char* graphics_dir_, const char* sound_dir_, const char* maps_dir_,
           int initial_fuel, const char* map_file, int ship, CosmeticDraws draws_)
    : draws(draws_) {
    // The folder prefixes come first because the path helpers read them for every load below.
    graphics_dir = copy_string(graphics_dir_);
    sound_dir = copy_string(sound_dir_);
    maps_dir = copy_string(maps_dir_);

    tile_sheet = picture_load_keyed(graphics_path(TILES_PICTURE));
    mask_sheet = picture_load_keyed(graphics_path(TILES_MASK_PICTURE));
    // Without either sheet there is nothing to draw and nothing to collide
    // with; the Game stays invalid and its builder gives up.
    if (tile_sheet == nullptr || mask_sheet == nullptr) return;
    tiles = cut_sheet(tile_sheet);
    mask_tiles = cut_sheet(mask_sheet);

    thrust_channel = -1;
    // A name from a pack or a replay header is opened only as a bare file
    // name inside the maps folder; anything else is the empty map.
    map = new Map(map_name_is_safe(map_file) ? map_path(map_file) : "");
    map->set_sounds(nullptr, nullptr, nullptr, nullptr);
    load_sounds();

    camera_x = 0;
    camera_y = 0;
    // The type indexes the SHIP_ tables, so an unknown one becomes ship 0.
    ship_type = ship >= 0 && ship < SHIP_TYPES ? ship : 0;
    // Half the map's width: 40 columns of 16 pixels put the ship at pixel 320.
    ship_x = map->get_width() * 8 * SUBPIXELS;
    ship_y = 32 * SUBPIXELS;

    int stand_col = 0;
    int stand_row = 0;
    map->find_ball_stand(stand_col, stand_row);
    // ball_catch counts this up to 0, one for each step the ball is held, so a catch takes 32
    // steps.
    ball_state = -32;
    ball_x = stand_col * 16 * SUBPIXELS;
    // The ball's cell starts 6 pixels above the top of the stand's cell: row 10 gives pixel 154.
    ball_y = (stand_row * 16 - 6) * SUBPIXELS;

    if (initial_fuel < 0) initial_fuel = 0;
    if (initial_fuel > 9999) initial_fuel = 9999;
    // Converts units to ticks after the clamp, so ship_type must be set by now: 50 units are 3200
    // ticks for ship 0 and 4800 for ship 2.
    fuel = initial_fuel * SHIP_FUEL_UNIT[ship_type];

    fade = 0.0f;
    fade_mode = 1;
    start_sound_pending = true;
    place_stars();
    valid = true;
}

Game::~Game() {
    // This also runs after the constructor's early return, when map, tiles and stars are still
    // null, so each release here has to accept null.
    free_scratch();
    delete[] star_x;
    delete[] star_y;
    delete[] star_shade;
    delete map;
    free_tiles(tiles);
    free_tiles(mask_tiles);
    if (tile_sheet != nullptr) SDL_FreeSurface(tile_sheet);
    if (mask_sheet != nullptr) SDL_FreeSurface(mask_sheet);
    // The map is gone already, so it is not told about the chunks; freeing a
    // chunk stops it where it still plays.
    Mix_Chunk** chunks[9] = {&sound_start, &sound_ship_shot, &sound_shot,
                             &sound_switch, &sound_take_ball, &sound_explosion,
                             &sound_enemy_hit, &sound_thrust, &sound_fuel};
    for (Mix_Chunk** chunk : chunks) free_chunk(*chunk);
    delete[] graphics_dir;
    delete[] sound_dir;
    delete[] maps_dir;
}

void Game::place_stars() {
    int width_px = map_width_px();
    // One star for every two pixels of map width.
    star_count = map->get_width() * 8;
    star_x = new int[star_count];
    star_y = new int[star_count];
    star_shade = new int[star_count];
    for (int i = 0; i < star_count; i++) {
        star_shade[i] = draws.below(255);
        star_x[i] = draws.below(width_px);
        // Denser near the top of the sky.
        star_y[i] = 160 - (int)std::sqrt((double)draws.below(25600));
    }
}

void Game::load_sounds() {
    // A sound that fails to load stays null, which play_sound takes as silence. The old pointers
    // are overwritten without being freed, so call free_sounds before loading again.
    sound_start = load_chunk(sound_path("start.wav"));
    sound_ship_shot = load_chunk(sound_path("shipshot.wav"));
    sound_shot = load_chunk(sound_path("shot.wav"));
    sound_switch = load_chunk(sound_path("switch.wav"));
    sound_take_ball = load_chunk(sound_path("takeball.wav"));
    sound_explosion = load_chunk(sound_path("explosion.wav"));
    sound_enemy_hit = load_chunk(sound_path("enemyhit.wav"));
    sound_thrust = load_chunk(sound_path("thrust.wav"));
    sound_fuel = load_chunk(sound_path("fuel.wav"));
    thrust_channel = -1;
    if (map != nullptr) map->set_sounds(sound_shot, sound_explosion, sound_enemy_hit, sound_switch);
}

void Game::free_sounds() {
    Mix_Chunk** chunks[9] = {&sound_start, &sound_ship_shot, &sound_shot,
                             &sound_switch, &sound_take_ball, &sound_explosion,
                             &sound_enemy_hit, &sound_thrust, &sound_fuel};
    for (Mix_Chunk** chunk : chunks) free_chunk(*chunk);
    thrust_channel = -1;
    // The map was handed four of these chunks in load_sounds; nulls replace them so that it does
    // not keep pointers to freed sounds.
    if (map != nullptr) map->set_sounds(nullptr, nullptr, nullptr, nullptr);
}

int Game::get_statistic(int kind) const {
    switch (kind) {
        case 0: return 0;
        case 1: return fuel_used;
        case 2: return fuel;
        case 3: return shots_fired;
        case 4: return shots_hit;
        case 5: return enemies_destroyed;
        default: return -1;
    }
}

const char* Game::graphics_path(const char* name) const { return join_path(graphics_dir, name); }
const char* Game::sound_path(const char* name) const { return join_path(sound_dir, name); }
const char* Game::map_path(const char* name) const { return join_path(maps_dir, name); }

// Zero without a map, as in a Game whose sheets did not load.
int Game::map_width_px() const { return map != nullptr ? map->get_width() * 16 : 0; }
int Game::map_height_px() const { return map != nullptr ? map->get_height() * 16 : 0; }

void Game::step_fade() {
    if (fade_mode == 1) {
        // A full fade takes about twenty steps; the clamp ends it at exactly 1 or 0 and returns
        // the mode to steady. That is shorter than the 32 steps the ball spends leaving through
        // the top.
        fade += 0.05f;
        if (fade >= 1.0f) {
            fade = 1.0f;
            fade_mode = 0;
        }
    } else if (fade_mode == 2) {
        fade -= 0.05f;
        if (fade <= 0.0f) {
            fade = 0.0f;
            fade_mode = 0;
        }
    }
}

CycleResult Game::cycle(const Uint8* keys) {
    // An invalid Game is never played; refuse rather than touch missing parts.
    if (!valid) return CYCLE_ABORTED;
    if (start_sound_pending) {
        // Played by the first step and not by the constructor, so a Game that is built but never
        // stepped stays silent.
        play_sound(sound_start);
        start_sound_pending = false;
    }
    step_fade();
    // The keys steer, tow and fire only while the ship flies; afterwards explosion_count runs
    // instead and its true ends the attempt.
    if (ship_state == 0) {
        ship_control(keys);
        beam_step(keys);
        fire_step(keys);
    } else if (explosion_count()) {
        return CYCLE_SHIP_LOST;
    }
    // Tested after the explosion, so a step in which both happen reports the lost ship.
    if (keys[KEY_ESCAPE]) return CYCLE_ABORTED;
    ship_motion();
    // The probes of the ball and the bullets see the smoke and sheets as
    // the last step left them; the ship's, as the map's own step left them.
    map->begin_probe_frame();
    // While this is set, begin_probes does nothing and the tests share the probe frame begun
    // above.
    stepping = true;
    bool done = ball_step();
    // A finished level skips the bullets, the map and the ship's collision, so the ship cannot
    // crash in the winning step.
    if (!done) bullets_step();
    // Cleared before the return below, or later tests from outside would work on a stale probe
    // frame.
    stepping = false;
    if (done) return CYCLE_LEVEL_DONE;
    map->cycle(ship_x / SUBPIXELS, ship_y / SUBPIXELS, ship_vx, ship_vy, mask_tiles, draws.generator());
    map->begin_probe_frame();
    stepping = true;
    // Tested after the map's own step, so the ship meets the map as it now stands. A ship already
    // exploding is not tested again.
    if (ship_state == 0 && ship_collides()) crash();
    stepping = false;
    refuel();
    // Stored last, so that all through the step last_keys still holds the keys of the step before;
    // the early returns leave it unchanged.
    std::memcpy(last_keys, keys, KEY_COUNT);
    return CYCLE_CONTINUE;
}
