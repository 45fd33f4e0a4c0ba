// SPDX-License-Identifier: GPL-3.0-or-later
// The headless draw run of the demo tool's pictures: every step of each
// shipped demo cycled and drawn onto a 320x240 picture, as the title menu
// shows it. Counts steps per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "play/game.h"
#include "replay/demo_record.h"
#include "replay/demo_script.h"
#include "shell/globals.h"

namespace {

// Reads script number n and parses it. When the file cannot be opened the stream tests false, so
// the parser is not called and error stays as it was.
bool read_script(int n, DemoScript& script, std::string& error) {
    std::string name = std::string(VEXORB_SOURCE_DIR) + "/data/demos/demo" + std::to_string(n) + ".txt";
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return in && demo_script_parse(text.str(), name, script, error);
}

void BM_DemoDraw(benchmark::State& state) {
    DemoScript script;
    std::string error, map_file;
    int fuel = 0;
    // The order matters: the working folder has to be the game's before the level is looked up,
    // and the Game below is also given relative folders. The || stops at the first step that
    // fails.
    if (chdir(VEXORB_GAME_DIR) != 0 || !read_script((int)state.range(0), script, error) ||
        !demo_level(script, map_file, fuel, error)) {
        state.SkipWithError(error.empty() ? "cannot enter the game folder" : error.c_str());
        return;
    }
    SDL_Surface* view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    // Entry k must be the key for run.down[k], because the loop below pairs the two by index
    // alone.
    const int codes[DEMO_KEY_COUNT] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Playing uses a game up, so each iteration gets a new one. Loading it is kept out of the
        // time, as is destroying it further down.
        std::unique_ptr<Game> game(new Game("graphics/", "sound/", "maps/", fuel, map_file.c_str(), script.ship));
        state.ResumeTiming();
        if (!game->is_valid()) {
            state.SkipWithError("cannot load the tile sheets");
            break;
        }
        Uint8 keys[KEY_COUNT];
        int result = 0;
        for (const DemoRun& run : script.runs) {
            // Once cycle returns anything but 0 the game is over: this loop stops, and the runs
            // that are left pass without a step.
            for (int s = 0; s < run.steps && result == 0; s++) {
                std::memset(keys, 0, sizeof keys);
                for (int k = 0; k < DEMO_KEY_COUNT; k++)
                    if (run.down[k]) keys[codes[k]] = 1;
                result = game->cycle(keys);
                game->draw(view, 320, 240);
                steps++;
            }
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    // kIsRate divides the total by the elapsed time, so 3000 steps in 2 seconds are reported as
    // 1500 per second.
    state.counters["steps"] = benchmark::Counter((double)steps, benchmark::Counter::kIsRate);
    SDL_FreeSurface(view);
}
// The argument is the number in the script's file name, demo1.txt to demo4.txt.
BENCHMARK(BM_DemoDraw)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
