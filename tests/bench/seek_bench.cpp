// SPDX-License-Identifier: GPL-3.0-or-later
// The replay viewer's jumps on the longest shipped proof: from the start to
// its last step (every step played unseen), and 5 s back from the end once
// the flight has been watched (from the copy kept last).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "replay/session.h"
#include "screens/replay_viewer.h"
#include "shell/globals.h"

namespace {

// The biggest proof file is the longest flight.
std::string longest_proof() {
    std::string folder = VEXORB_GAME_DIR "/proofs/", best;
    off_t size = 0;
    DIR* dir = opendir(folder.c_str());
    while (dir != nullptr) {
        dirent* e = readdir(dir);
        if (e == nullptr) break;
        std::string name = e->d_name;
        struct stat st;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".rpl" && stat((folder + name).c_str(), &st) == 0 &&
            st.st_size > size) {
            size = st.st_size;
            best = folder + name;
        }
    }
    if (dir != nullptr) closedir(dir);
    return best;
}

void open_longest(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(VEXORB_GAME_DIR) != 0 || !replay_viewer_open(longest_proof().c_str())) state.SkipWithError("no proof");
}

void BM_SeekFromStartToEnd(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        open_longest(state);
        state.ResumeTiming();
        replay_viewer_seek(replay_viewer.length - 1);
    }
    state.counters["steps"] = replay_viewer.length - 1;
    session_end();
}
BENCHMARK(BM_SeekFromStartToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JumpBackFromTheEnd(benchmark::State& state) {
    open_longest(state);
    const int end = replay_viewer.length - 1;
    replay_viewer_seek(end);
    for (auto _ : state) {
        replay_viewer_seek(end - VIEWER_JUMP_STEPS);
        state.PauseTiming();
        replay_viewer_seek(end);
        state.ResumeTiming();
    }
    session_end();
}
BENCHMARK(BM_JumpBackFromTheEnd)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
