// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one level-select preview: the whole map drawn with the game's
// tiles and shrunk into its box. The screen makes at most one a step, so
// each must stay well inside the 18 ms of a step.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "screens/level_preview.h"

namespace {

void BM_Preview(benchmark::State& state, const char* map) {
    if (chdir(VEXORB_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    for (auto _ : state) {
        level_previews_free();
        benchmark::DoNotOptimize(level_preview(map));
    }
    level_previews_free();
}

// The smallest shipped cave and the largest.
BENCHMARK_CAPTURE(BM_Preview, first_light, "first-light.map")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Preview, heart_of_the_deep, "heart-of-the-deep.map")->Unit(benchmark::kMillisecond);

}  // namespace
