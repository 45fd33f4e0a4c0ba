// SPDX-License-Identifier: GPL-3.0-or-later
// The replay tool: what a replay file holds, whether it still plays to its
// recorded end on the maps of today, and pictures of its flight.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay_commands.h"
#include "util/decimal_word.h"
#include "util/absolute_path.h"

namespace {

const char* const usage_text =
    "usage: vexorb-replay info FILE [--game DIR]\n"
    "       vexorb-replay verify FILE [--fingerprints PRINTS] [--game DIR]\n"
    "       vexorb-replay fingerprint FILE PRINTS [--game DIR]\n"
    "       vexorb-replay frames FILE OUTDIR --every N [--game DIR]\n"
    "       vexorb-replay video FILE OUT.webp|OUT.gif [--scale N] [--from S] [--to S]\n"
    "                           [--every K] [--game DIR]\n"
    "info prints the map, ship, starting fuel, frames, time (and the par time from\n"
    "DIR/proofs/par.txt), the result byte and how many frames each key is held.\n"
    "verify plays the replay headless and exits 0 only when the play ends on the\n"
    "recorded frame with the recorded result, and (with PRINTS, or FILE's own\n"
    "NAME.fingerprints beside it) its play state is the one they note at every step;\n"
    "it names the first frame that differs. fingerprint writes those PRINTS for a\n"
    "replay that verifies. frames writes every N-th frame of the flight as\n"
    "OUTDIR/frameNNNNN.png. video writes the flight as an animated WebP (lossless)\n"
    "or GIF, N times enlarged (1-4), from S to S seconds of it, a frame every K\n"
    "steps of 18 ms (WebP 2, GIF 3 by default). DIR is the game's run-time folder\n"
    "(graphics/, sound/, maps/); the default is the game folder of the build this\n"
    "tool is in.\n";

int usage() {
    std::fputs(usage_text, stderr);
    return 2;
}

// The build puts the tools in build/tools and the game in build/game.
std::string default_game_dir() {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    std::string path(exe, (size_t)n);
    size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/../game";
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: no window and no sound card are ever opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> plain;
    std::string game_dir;
    std::string every_text, scale_text, from_text, to_text;
    std::string prints;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage_text, stdout);
            return 0;
        }
        if (arg == "--game" || arg == "--every" || arg == "--fingerprints" || arg == "--scale" || arg == "--from" ||
            arg == "--to") {
            if (i + 1 >= argc) return usage();
            std::string& value = arg == "--game"           ? game_dir
                                 : arg == "--every"        ? every_text
                                 : arg == "--fingerprints" ? prints
                                 : arg == "--scale"        ? scale_text
                                 : arg == "--from"         ? from_text
                                                           : to_text;
            value = argv[++i];
        } else if (arg.compare(0, 2, "--") == 0) {
            return usage();
        } else {
            plain.push_back(arg);
        }
    }
    if (game_dir.empty()) game_dir = default_game_dir();
    if (plain.size() == 2 && plain[0] == "info" && every_text.empty()) return replay_info(plain[1], game_dir);
    if (plain.size() == 2 && plain[0] == "verify" && every_text.empty())
        return replay_verify(plain[1], game_dir, prints.empty() ? "" : absolute_path(prints));
    if (plain.size() == 3 && plain[0] == "fingerprint" && every_text.empty() && prints.empty())
        return replay_fingerprint(plain[1], absolute_path(plain[2]), game_dir);
    if (plain.size() == 3 && plain[0] == "frames") {
        int every;
        if (!decimal_word(every_text, 1, INT_MAX, every)) return usage();
        return replay_frames(plain[1], absolute_path(plain[2]), every, game_dir);
    }
    if (plain.size() == 3 && plain[0] == "video") {
        ExportSettings settings;
        if (!animation_format_of(plain[2], settings.format)) return usage();
        if (!every_text.empty() && !decimal_word(every_text, 1, 1000, settings.every)) return usage();
        if (!scale_text.empty() && !decimal_word(scale_text, 1, 4, settings.scale)) return usage();
        if (!from_text.empty() && !export_seconds_to_steps(from_text, settings.from_step)) return usage();
        if (!to_text.empty() && !export_seconds_to_steps(to_text, settings.to_step)) return usage();
        return replay_video(plain[1], absolute_path(plain[2]), settings, game_dir);
    }
    return usage();
}
