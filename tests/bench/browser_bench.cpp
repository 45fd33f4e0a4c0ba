// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the replay browser at rest with 18 visible hour-long replays
// (200,000 records, about 1.4 MB each): with the info cache, and with every
// row read from disk again as if there were none.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "packs/pack.h"
#include "replay/replay_browser.h"
#include "replay/replay_info_cache.h"
#include "shell/globals.h"
#include "app/screen_machine.h"
#include "support/temp_dir.h"

namespace {

constexpr int HOUR_FRAMES = 200000;  // 3600 s / 18 ms

// Writes a header of 260 bytes and then 7 bytes for each frame, 1,400,260 bytes in all. The vector
// starts out zeroed, which also ends the map name: only its 9 letters are copied.
void write_hour_replay(const std::string& path, int ship) {
    std::vector<unsigned char> bytes(260 + 7 * (size_t)HOUR_FRAMES, 0);
    bytes[0] = 0x20;
    std::memcpy(&bytes[2], "cave1.map", 9);
    bytes[258] = 100;
    bytes[259] = (unsigned char)ship;
    // Flips the first byte of the records every 50 frames: 0 for frames 0 to 49, 1 for 50 to 99,
    // then 0 again.
    for (int k = 0; k < HOUR_FRAMES; k++) bytes[260 + 7 * k] = (unsigned char)(k / 50 % 2);
    bytes.back() = 2;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Sets up a temporary game folder and brings the browser to rest in it. The folder must be entered
// first, because the replays and the graphics link are made under relative names.
class BrowserFolder {
public:
    BrowserFolder() {
        if (chdir(dir.path().c_str()) != 0) return;
        if (symlink(VEXORB_GAME_DIR "/graphics", "graphics") != 0) return;
        mkdir("replays", 0755);
        for (int i = 0; i < 18; i++) {
            char name[64];
            std::snprintf(name, sizeof name, "replays/hour%.2i.rpl", i);
            write_hour_replay(name, i % 3);
        }
        font_load();
        std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "vexorb.lp");
        // Any value but -1 tells the screen machine that a pack is already loaded.
        level_count = 1;
        surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        screen_state = STATE_REPLAYBROWSER;
        screen_timer = 0;
        // Lets the opening run out before timing starts: the timer rests at 32, which the at_rest
        // counter below confirms. These steps also fill the info cache, so the cached benchmark
        // starts warm.
        for (int i = 0; i < 40; i++) step();
    }
    ~BrowserFolder() {
        SDL_FreeSurface(surface);
        font_free();
        replay_list.clear();
        // Leaves the folder before the member dir is destroyed, which happens after this body
        // ends.
        if (chdir("/") != 0) return;
    }
    void step() { screen_cycle_keys(surface, 320, 240, keys); }

    TempDir dir;
    SDL_Surface* surface = nullptr;
    Uint8 keys[KEY_COUNT] = {0};
};

void BM_BrowserFrameCached(benchmark::State& state) {
    BrowserFolder folder;
    for (auto _ : state) folder.step();
    state.counters["rows"] = replay_list.length();
    state.counters["at_rest"] = screen_timer == 32 ? 1 : 0;
}
BENCHMARK(BM_BrowserFrameCached)->Unit(benchmark::kMicrosecond);

void BM_BrowserFrameUncached(benchmark::State& state) {
    BrowserFolder folder;
    for (auto _ : state) {
        // Emptied before every frame and inside the timed part, so each of the 18 rows has to go
        // back to its file.
        replay_info_cache.clear();
        folder.step();
    }
}
BENCHMARK(BM_BrowserFrameUncached)->Unit(benchmark::kMillisecond);

}  // namespace
