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

// Turns one command line into one call of a replay command. Options are first gathered as text,
// then the first plain word is looked up in a table that fixes how many words its command takes,
// and options that belong to another command are refused. Numbers are parsed only after that, once
// it is known which limits apply. What the called command returns becomes the exit status. Output
// paths are made absolute before the call, because the commands that play a replay move the
// process into the game folder.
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
    "(graphics/, sound/, maps/); the default is the player's folder of the installed\n"
    "game (~/.local/share/vexorb), or the game folder of the build this tool is in.\n";

}  // namespace

int main(int argc, char** argv) {
    // Headless: no window and no sound card are ever opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The last argument makes the dummy driver replace one already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> plain;
    // An empty string stands for an option that was not given, which is why even the numbers stay
    // text until the command is known.
    std::string game_dir, every_text, prints, scale_text, from_text, to_text;
    CommandLine line{"vexorb-replay",
                     usage_text,
                     "",
                     {{"game", 0, &game_dir, nullptr},
                      {"every", 0, &every_text, nullptr},
                      {"fingerprints", 0, &prints, nullptr},
                      {"scale", 0, &scale_text, nullptr},
                      {"from", 0, &from_text, nullptr},
                      {"to", 0, &to_text, nullptr}},
                     ""};
    // Any answer but COMMAND_GO_ON ends the run here and is the exit status.
    if (int read = command_line_read(line, argc, argv, plain); read != COMMAND_GO_ON) return read;
    if (plain.empty()) return command_line_error(line, "missing the command");
    const std::string& command = plain[0];
    // words counts the command word itself: info with its FILE makes 2.
    struct Command {
        const char* name;
        size_t words;
        const char* missing;
    };
    static const Command commands[] = {{"info", 2, "FILE"},
                                       {"verify", 2, "FILE"},
                                       {"fingerprint", 3, "FILE or PRINTS"},
                                       {"frames", 3, "FILE or OUTDIR"},
                                       {"video", 3, "FILE or OUT.webp|OUT.gif"}};
    const Command* found = nullptr;
    // The names differ, so at most one entry matches and running on after a match changes nothing.
    for (const Command& c : commands)
        if (command == c.name) found = &c;
    if (found == nullptr) return command_line_error(line, "unknown command '" + command + "'");
    // The same count is given as least and most, so the number of words must fit exactly. The
    // calls below rely on this when they take plain[1] and plain[2] unchecked.
    if (int bad = command_line_expect(line, plain, found->words, found->words, found->missing); bad != COMMAND_GO_ON)
        return bad;
    // An option the command would not use is an error rather than silently ignored.
    if (command != "frames" && command != "video" && !every_text.empty())
        return command_line_error(line, "--every is for frames and video");
    if (command != "verify" && !prints.empty()) return command_line_error(line, "--fingerprints is for verify");
    if (command != "video" && !(scale_text.empty() && from_text.empty() && to_text.empty()))
        return command_line_error(line, "--scale, --from and --to are for video");
    if (game_dir.empty()) game_dir = tool_game_dir(running_executable());
    if (game_dir.empty())
        return command_line_error(
            line, "no game folder: start vexorb once to make the player's folder, or give --game DIR");
    if (command == "info") return replay_info(plain[1], game_dir);
    // Empty is passed on as it is, since it tells replay_verify to look beside the replay.
    if (command == "verify") return replay_verify(plain[1], game_dir, prints.empty() ? "" : absolute_path(prints));
    // The prints are written after the process has entered the game folder, where a relative path
    // would point elsewhere.
    if (command == "fingerprint") return replay_fingerprint(plain[1], absolute_path(plain[2]), game_dir);
    if (command == "video") {
        ExportSettings settings;
        // The ending of the output name picks the format. Numbers left out keep the values
        // ExportSettings starts with.
        if (!animation_format_of(plain[2], settings.format))
            return command_line_error(line, "'" + plain[2] + "' is no .webp or .gif file name");
        if (!every_text.empty() && !decimal_word(every_text, 1, 1000, settings.every, DecimalSign::NONE))
            return command_line_error(line, "--every '" + every_text + "' is not a whole number from 1 to 1000");
        if (!scale_text.empty() && !decimal_word(scale_text, 1, 4, settings.scale, DecimalSign::NONE))
            return command_line_error(line, "--scale '" + scale_text + "' is not 1, 2, 3 or 4");
        if (!from_text.empty() && !export_seconds_to_steps(from_text, settings.from_step))
            return command_line_error(line, "--from '" + from_text + "' is not a number of seconds");
        if (!to_text.empty() && !export_seconds_to_steps(to_text, settings.to_step))
            return command_line_error(line, "--to '" + to_text + "' is not a number of seconds");
        return replay_video(plain[1], absolute_path(plain[2]), settings, game_dir);
    }
    int every;
    // A missing --every ends here too, with its own message. The lower limit of 1 matters because
    // replay_frames divides the frame number by it.
    if (!decimal_word(every_text, 1, INT_MAX, every, DecimalSign::NONE))
        return command_line_error(line, every_text.empty()
                                            ? "frames needs --every N"
                                            : "--every '" + every_text + "' is not a whole number from 1 up");
    return replay_frames(plain[1], absolute_path(plain[2]), every, game_dir);
}
