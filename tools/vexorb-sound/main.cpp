// SPDX-License-Identifier: GPL-3.0-or-later
// Builds one of the game's sounds from its recipe:
//   vexorb-sound RECIPE OUTPUT.wav
#include <cstdio>
#include <string>
#include <vector>

#include "recipe.h"
#include "synth.h"
#include "util/command_line.h"
#include "wav_write.h"

namespace {
const char* const usage_text = "usage: vexorb-sound RECIPE OUTPUT.wav\n";
}  // namespace

int main(int argc, char** argv) {
    CommandLine line{
        "vexorb-sound", usage_text, "Builds one of the game's sounds from its recipe.\n", {}, ""};
    std::vector<std::string> args;
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    if (int bad = command_line_expect(line, args, 2, 2, "RECIPE or OUTPUT.wav"); bad != COMMAND_GO_ON)
        return bad;
    Recipe recipe;
    std::string error;
    if (!recipe_load(args[0], recipe, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<int16_t> samples;
    if (!synth_render(recipe, samples, error)) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    if (!wav_write(args[1], samples, SOUND_RATE)) {
        std::fprintf(stderr, "%s: cannot be written\n", args[1].c_str());
        return 1;
    }
    return 0;
}
