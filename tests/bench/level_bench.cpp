// SPDX-License-Identifier: GPL-3.0-or-later
// Steps per second of headless play, the rate a search over flights needs:
// every shipped level with the ship really flying through it, and a map of
// the largest legal size full of turrets.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "play/game.h"
#include "play/play_fixture.h"
#include "replay/replay_file.h"
#include "shell/globals.h"
#include "world/map.h"

namespace {

const std::string game_dir = std::string(VEXORB_GAME_DIR) + "/";

std::vector<std::string> files_in(const std::string& dir, const char* suffix) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return names;
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        size_t n = std::strlen(suffix);
        if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) names.push_back(name);
    }
    closedir(d);
    return names;
}

// The six flight keys of one step.
using Step = std::vector<Uint8>;

struct Flight {
    int fuel = 99;
    int ship = 0;
    std::vector<Step> steps;
    bool recorded = false;  // from a replay, not the stand-in below
};

Step keys_of(const Uint8* keys) {
    const int codes[6] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    Step s(6);
    for (int k = 0; k < 6; k++) s[k] = keys[codes[k]];
    return s;
}

// The first replay in demos/ or proofs/ of the map; without one, a flight
// that weaves down from the start, firing now and then, until it crashes.
Flight flight_for(const std::string& map) {
    Flight f;
    for (const char* folder : {"demos/", "proofs/"}) {
        for (const std::string& name : files_in(game_dir + folder, ".rpl")) {
            FILE* file = replay_open_for_reading((game_dir + folder + name).c_str());
            if (file == nullptr) continue;
            ReplayHeader header;
            if (replay_read_header(file, header) && map == header.map_name) {
                f.fuel = header.fuel;
                f.ship = header.ship;
                Uint8 keys[KEY_COUNT];
                while (replay_read_frame(file, keys) == 0) f.steps.push_back(keys_of(keys));
                f.recorded = true;
            }
            std::fclose(file);
            if (f.recorded) return f;
        }
    }
    for (int i = 0; i < 4000; i++) {
        Uint8 keys[KEY_COUNT] = {};
        int phase = i % 120;
        keys[key_thrust] = phase % 4 == 0 || (phase > 60 && phase % 2 == 0);
        keys[phase < 30 ? key_left : phase < 60 ? key_right : key_attractor] = phase % 3 == 0;
        keys[key_fire] = i % 25 == 0;
        f.steps.push_back(keys_of(keys));
    }
    return f;
}

// Plays the flight round and round; a new Game (not timed) when it ends.
void BM_ShippedLevel(benchmark::State& state, std::string map) {
    reset_globals();
    if (chdir(game_dir.c_str()) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    Flight flight = flight_for(map);
    const int codes[6] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    std::unique_ptr<Game> game;
    size_t next = 0;
    long long games = 0;
    Uint8 keys[KEY_COUNT] = {};
    for (auto _ : state) {
        if (!game || next == flight.steps.size()) {
            state.PauseTiming();
            game.reset(new Game("graphics/", "sound/", "maps/", flight.fuel, map.c_str(), flight.ship));
            next = 0;
            games++;
            state.ResumeTiming();
        }
        for (int k = 0; k < 6; k++) keys[codes[k]] = flight.steps[next][k];
        next = game->cycle(keys) == CYCLE_CONTINUE ? next + 1 : flight.steps.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["recorded"] = flight.recorded;
    state.counters["flight_steps"] = (double)flight.steps.size();
    state.counters["games"] = (double)games;
}

int register_levels() {
    for (const std::string& map : files_in(game_dir + "maps/", ".map"))
        benchmark::RegisterBenchmark(("BM_ShippedLevel/" + map).c_str(), BM_ShippedLevel, map)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}
const int levels_registered = register_levels();

// 1000 x 992 cells (with the sky, the largest map the loader takes): rows of
// turrets, plain and smart, every fourth row, the ship crossing the top.
using namespace play_fixture;

MapText turret_field(int every_column) {
    MapText m;
    m.rows.assign(992, std::string(1000, '.'));
    for (int r = 8; r < 992; r += 4)
        for (int c = 0; c < 1000; c += every_column) m.rows[r][c] = (c / every_column) % 2 == 0 ? 'T' : 'R';
    m.rows[991] = std::string(1000, '#');
    return m;
}

void BM_TurretField(benchmark::State& state) {
    World world;
    world.add_map("field.map", turret_field((int)state.range(0)));
    std::unique_ptr<Game> game = world.game("field.map", 99, 0);
    game->fade = 1.0f;
    game->fade_mode = 0;
    int step = 0;
    Keys keys;
    for (auto _ : state) {
        // Back and forth across the sky rows, never falling into the field.
        int phase = step % 1000;
        game->ship_state = 0;
        game->ship_x = (200 + (phase < 500 ? phase : 1000 - phase) * 12) * 512;
        game->ship_y = 60 * 512;
        game->ship_vx = phase < 500 ? 512 : -512;
        game->ship_vy = 0;
        game->fuel = 50 * 64;
        game->cycle(keys.get());
        step++;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["enemies"] = game->map->enemies.length();
}
BENCHMARK(BM_TurretField)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
