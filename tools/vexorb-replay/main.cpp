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
#include "shell/data_dirs.h"
#include "util/absolute_path.h"
#include "util/command_line.h"
#include "util/decimal_word.h"

namespace {

const char* const usage_text =
    "usage: vexorb-replay info FILE [--game DIR]\n"
    "       vexorb-replay verify FILE [--game DIR]\n"
    "       vexorb-replay frames FILE OUTDIR --every N [--game DIR]\n"
    "info prints the map, ship, starting fuel, frames, time (and the par time from\n"
    "DIR/proofs/par.txt), the result byte and how many frames each key is held.\n"
    "verify plays the replay headless and exits 0 only when the play ends on the\n"
    "recorded frame with the recorded result. frames writes every N-th frame of the\n"
    "flight as OUTDIR/frameNNNNN.png. DIR is the game's run-time folder (graphics/,\n"
    "sound/, maps/); the default is the player's folder of the installed game\n"
    "(~/.local/share/vexorb), or the game folder of the build this tool is in.\n";

}  // namespace

int main(int argc, char** argv) {
    // Headless: no window and no sound card are ever opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> plain;
    std::string game_dir, every_text;
    CommandLine line{"vexorb-replay",
                     usage_text,
                     "",
                     {{"game", 0, &game_dir, nullptr}, {"every", 0, &every_text, nullptr}},
                     ""};
    if (int read = command_line_read(line, argc, argv, plain); read != COMMAND_GO_ON) return read;
    if (plain.empty()) return command_line_error(line, "missing the command");
    const std::string& command = plain[0];
    if (command != "info" && command != "verify" && command != "frames")
        return command_line_error(line, "unknown command '" + command + "'");
    size_t words = command == "frames" ? 3 : 2;
    if (int bad =
            command_line_expect(line, plain, words, words, command == "frames" ? "FILE or OUTDIR" : "FILE");
        bad != COMMAND_GO_ON)
        return bad;
    if (command != "frames" && !every_text.empty()) return command_line_error(line, "--every is for frames");
    if (game_dir.empty()) game_dir = tool_game_dir(running_executable());
    if (game_dir.empty())
        return command_line_error(
            line, "no game folder: start vexorb once to make the player's folder, or give --game DIR");
    if (command == "info") return replay_info(plain[1], game_dir);
    if (command == "verify") return replay_verify(plain[1], game_dir);
    int every;
    if (!decimal_word(every_text, 1, INT_MAX, every, DecimalSign::NONE))
        return command_line_error(line, every_text.empty()
                                            ? "frames needs --every N"
                                            : "--every '" + every_text + "' is not a whole number from 1 up");
    return replay_frames(plain[1], absolute_path(plain[2]), every, game_dir);
}
