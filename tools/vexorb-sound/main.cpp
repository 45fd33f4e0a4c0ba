// SPDX-License-Identifier: GPL-3.0-or-later
// Builds one of the game's sounds from its recipe:
//   vexorb-sound RECIPE OUTPUT.wav [--plan MIX.txt]
// With a plan the sound is brought to its planned loudness instead of the
// recipe's peak.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "libsound/plan_level.h"
#include "libsound/recipe.h"
#include "libsound/synth.h"
#include "libsound/wav_write.h"
#include "util/command_line.h"
#include "util/file_replace.h"

namespace {
// Reads a recipe, turns it into 16-bit samples by one of two routes, encodes them as WAV and
// replaces the output file. With a plan, the mix is measured against the planned loudness and then
// quantised; without one, synth_render does the whole job. The output is not touched until
// synthesis has succeeded, and a failure in any of these steps ends with status 1.
const char* const usage_text = "usage: vexorb-sound RECIPE OUTPUT.wav [--plan MIX.txt]\n";
}  // namespace

int main(int argc, char** argv) {
    std::string plan;
    CommandLine line{"vexorb-sound", usage_text,
                     "Builds one of the game's sounds from its recipe; with --plan, at the loudness\n"
                     "the mix plan gives the recipe's name, instead of at the recipe's peak.\n",
                     {{"plan", 0, &plan, nullptr}}, ""};
    std::vector<std::string> args;
    // A result other than COMMAND_GO_ON is itself the exit status and is passed on unchanged.
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    // The bounds 2, 2 ask for exactly two arguments, which args[0] and args[1] below rely on.
    if (int bad = command_line_expect(line, args, 2, 2, "RECIPE or OUTPUT.wav"); bad != COMMAND_GO_ON)
        return bad;
    Recipe recipe;
    std::string error;
    if (!recipe_load(args[0], recipe, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<int16_t> samples;
    if (!plan.empty()) {
        // The mix stays in floating point through the loudness step and becomes 16-bit only
        // afterwards.
        std::vector<double> mix = synth_mix(recipe);
        Loudness measured;
        double plan_db = 0.0;
        const std::string name = plan_name_of(args[0]);
        if (!plan_level(plan, name, mix, measured, plan_db, error)) {
            std::fprintf(stderr, "%s: %s\n", args[0].c_str(), error.c_str());
            return 1;
        }
        samples = synth_quantise(mix, 1.0);
        std::printf("%s: loudness %.1f dB (plan %.1f), peak %.1f dBFS\n", name.c_str(), measured.loudness_db,
                    plan_db, measured.peak_db);
    } else if (!synth_render(recipe, samples, error)) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = wav_encode(samples, SOUND_RATE);
    std::string failed;
    // A short fwrite makes the callback return false, so a full disk is reported as a failure.
    if (!replace_file_stream(
            args[1], [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); }, "wb",
            &failed)) {
        // When failed names no file, the message falls back to the output path.
        std::fprintf(stderr, "%s: cannot be written: %s\n", (failed.empty() ? args[1] : failed).c_str(),
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
