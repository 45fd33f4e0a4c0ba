// SPDX-License-Identifier: GPL-3.0-or-later
// The best-time rebuild over a player folder of 20,000 replays, done a share
// per screen step as the browser does it: the longest step is what the
// player sees as a stall (the figure: at most 0.5 s). The folder
// holds 18,000 lost attempts (cut from the shipped proofs, 100 to 1,600
// steps), 1,800 genuine wins of the first four levels and 200 forged wins
// that claim to be faster, each of which must be played to be refused.
#include <sys/stat.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/state_reset.h"
#include "packs/pack.h"
#include "replay/best_time.h"
#include "support/temp_dir.h"

namespace {

const std::string game_dir = VEXORB_GAME_DIR;

std::string proof(const std::string& stem, int ship) {
    return read_text_file(game_dir + "/proofs/" + stem + ".s" + std::to_string(ship) + ".rpl");
}

void make_folder(const TempDir& dir) {
    mkdir(dir.file("replays").c_str(), 0755);
    mkdir(dir.file("high").c_str(), 0755);
    for (const char* sub : {"graphics", "sound", "maps"})
        symlink((game_dir + "/" + sub).c_str(), dir.file(sub).c_str());
    std::vector<std::string> wins;
    for (const char* stem : {"first-light", "gun-gallery", "sealed-vault"})
        for (int ship = 0; ship < 3; ship++) wins.push_back(proof(stem, ship));
    char name[64];
    for (int i = 0; i < 20000; i++) {
        const std::string& win = wins[(size_t)i % wins.size()];
        std::string bytes;
        if (i < 18000) {
            // Lost after 100..1,600 steps.
            size_t steps = std::min<size_t>(100 + (size_t)(i * 37) % 1500, (win.size() - 260) / 7 - 1);
            bytes = win.substr(0, 260 + 7 * steps);
            bytes[bytes.size() - 1] = 1;
        } else if (i < 19800) {
            bytes = win;
        } else {
            bytes = win.substr(0, 260) + std::string(7 * (size_t)(50 + i % 400), '\0');
            bytes.back() = 2;
        }
        std::snprintf(name, sizeof name, "replays/replay%05d.rpl", i);
        write_text_file(dir.file(name), bytes);
    }
}

void BM_RebuildOfTwentyThousandReplays(benchmark::State& state) {
    TempDir dir;
    make_folder(dir);
    if (chdir(dir.path().c_str()) != 0) return;
    reset_all_state();
    pack_choose("vexorb.lp");
    pack_load();
    std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
    double longest = 0, total = 0;
    int steps = 0;
    for (auto _ : state) {
        std::system("rm -f high/*");
        best_time_rebuild_start();
        longest = total = 0;
        steps = 0;
        for (;;) {
            auto start = std::chrono::steady_clock::now();
            int used = best_time_rebuild_step();
            double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (used == 0) break;
            longest = std::max(longest, took);
            total += took;
            steps++;
        }
    }
    RebuildProgress p = best_time_rebuild_progress();
    if (quiet != nullptr) std::freopen("/dev/tty", "w", stderr);
    state.counters["longest_step_ms"] = longest * 1000;
    state.counters["steps"] = steps;
    state.counters["total_s"] = total;
    state.counters["played"] = p.checked;
    state.counters["refused"] = p.skipped;
    state.counters["copied"] = p.copied;
    std::printf(
        "rebuild of 20000 replays: %d steps, longest %.1f ms, %.1f s in all, %d played, %d refused, %d "
        "copied\n",
        steps, longest * 1000, total, p.checked, p.skipped, p.copied);
    reset_all_state();
    if (chdir("/") != 0) return;
}
BENCHMARK(BM_RebuildOfTwentyThousandReplays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
