// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a long demo script: the time must grow with its length, not with
// its square (each run used to re-sum every run before it).
#include <benchmark/benchmark.h>

#include <string>

#include "replay/demo_script.h"

static void BM_DemoScriptParse(benchmark::State& state) {
    std::string text = "map cave.map 40\nship 0\n";
    for (int i = 0; i < state.range(0); i++) text += i % 2 ? "idle 1\n" : "hold left+thrust 1\n";
    for (auto _ : state) {
        DemoScript script;
        std::string error;
        if (!demo_script_parse(text, "long.txt", script, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(script.runs.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DemoScriptParse)->RangeMultiplier(4)->Range(1 << 10, 300000)->Complexity();
