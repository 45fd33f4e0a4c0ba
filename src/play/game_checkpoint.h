// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of everything a Game's play goes on from: ship, ball, bullets,
// fuel, statistics, the last keys, the decoration's own random draws, and the map's grid, enemies, doors,
// switches, stations and smoke. Restored into the same Game (or another
// Game of the same level and ship), play continues from that step exactly
// as it did after the copy was taken. The tile sheets, sounds and probe
// caches are the Game's own and stay where they are.
#pragma once

#include <vector>

#include "enemies/enemy.h"
#include "play/game.h"
#include "world/map.h"

class GameCheckpoint {
public:
    explicit GameCheckpoint(const Game& game);
    // game must have been made from the same map file as the copied one.
    void restore(Game& game) const;

private:
    // The Game's own fields that play reads or draws.
    Uint8 last_keys[KEY_COUNT];
    int ship_state, ship_frame, ship_x, ship_y, ship_angle, ship_vx, ship_vy;
    int attractor_frame, ship_type, beam_count;
    int beam_x[BEAM_PARTICLES], beam_y[BEAM_PARTICLES];
    float beam_rate[BEAM_PARTICLES];
    Uint32 beam_colour[BEAM_PARTICLES];
    int ball_state, ball_x, ball_y, ball_vx, ball_vy;
    int camera_x, camera_y, fuel;
    float fade;
    int fade_mode;
    bool start_sound_pending;
    int fuel_used, shots_fired, shots_hit, enemies_destroyed;
    std::vector<ShipBullet> bullets;
    // A Game with a generator of its own (a replay viewer's) draws the same
    // beam and smoke after a restore as it did after the copy.
    CosmeticDraws draws;
    // The catch hint's ring after a catch spreads as it is drawn.
    int hint_caught_frames;

    // The map's.
    int anim_tick, anim_phase;
    std::vector<int> grid;
    std::vector<Enemy> enemies;
    std::vector<Door> doors;
    std::vector<Switch> switches;
    std::vector<FuelStation> fuel_stations;
    std::vector<SmokeParticle> smoke;
    std::vector<SmokeSource> smoke_sources;
};
