// SPDX-License-Identifier: GPL-3.0-or-later
// Builds one of the game's sounds from its recipe:
//   vexorb-sound RECIPE OUTPUT.wav
#include <cstdio>
#include <string>

#include "recipe.h"
#include "synth.h"
#include "wav_write.h"
#include "util/tool_help.h"

namespace {
const char* const usage_text = "usage: vexorb-sound RECIPE OUTPUT.wav\n";
}  // namespace

int main(int argc, char** argv) {
    if (tool_help(argc, argv, usage_text,
                  "Builds one of the game's sounds from its recipe.\n"))
        return 0;
    if (argc != 3) {
        std::fputs(usage_text, stderr);
        return 2;
    }
    Recipe recipe;
    std::string error;
    if (!recipe_load(argv[1], recipe, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<int16_t> samples;
    if (!synth_render(recipe, samples, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!wav_write(argv[2], samples, SOUND_RATE)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
