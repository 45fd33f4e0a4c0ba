// SPDX-License-Identifier: GPL-3.0-or-later
// The demo tool: records the title menu's demos from their scripts, and
// finds the keys of a new demo by flying a route with an autopilot.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "libpilot/autopilot.h"
#include "packs/pack_files.h"
#include "replay/demo_record.h"
#include "replay/demo_script.h"
#include "replay/replay_file.h"
#include "trace.h"
#include "util/absolute_path.h"
#include "util/command_line.h"
#include "util/decimal_word.h"
#include "util/file_replace.h"
#include "util/regular_file.h"
#include "util/units.h"

namespace {

// Runs one of five commands, chosen in main by the first plain word and the number of words after
// it. The commands that play the game share one order: read and parse the source, make any output
// path absolute, then enter the game folder, because a relative path would point somewhere else
// after that. The par command stays in the starting folder and only reads finished replays.
// Handlers return the exit status, 1 after printing a failure to stderr, and warnings leave the
// status at 0.
std::string game_dir_option;  // --game
const CommandLine tool_line{
    "vexorb-demo",
    "usage: vexorb-demo record SCRIPT OUT.rpl [--game DIR]\n"
    "       vexorb-demo search ROUTE OUT.txt [--game DIR]\n"
    "       vexorb-demo trace SCRIPT [--game DIR]\n"
    "       vexorb-demo pictures SCRIPT OUTDIR EVERY [--game DIR]\n"
    "       vexorb-demo par OUT.txt REPLAY...\n",
    "DIR is the game's run-time folder (graphics/, sound/, maps/); the default is the\n"
    "current folder.\n",
    {{"game", 0, &game_dir_option, nullptr}},
    ""};

// An empty dir means no --game was given, so the current folder is kept. The change holds for the
// whole process and is not undone, so relative paths must be opened or made absolute before this
// call.
bool enter_game_folder(const std::string& dir) {
    if (dir.empty() || chdir(dir.c_str()) == 0) return true;
    std::fprintf(stderr, "vexorb-demo: cannot enter the game folder %s\n", dir.c_str());
    return false;
}

bool read_source(const std::string& path, std::string& text) {
    if (read_file_bytes(path, text)) return true;
    std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
    return false;
}

// Parses the script before leaving the starting folder, then lets demo_record play it and write
// the replay. The summary on stdout names the output as the user typed it, not the absolute form.
int record(const std::string& script_path, const std::string& out_path, const std::string& game_dir) {
    std::string text, error;
    DemoScript script;
    if (!read_source(script_path, text)) return 1;
    if (!demo_script_parse(text, script_path, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string out = absolute_path(out_path);
    if (!enter_game_folder(game_dir)) return 1;
    DemoOutcome outcome;
    if (!demo_record(script, out, outcome, error)) {
        std::fprintf(stderr, "%s: %s\n", script_path.c_str(), error.c_str());
        return 1;
    }
    // Indexed by the result number. Slot 0 is only a filler: the range check below admits 1 to 3
    // and prints "?" for the rest. Result 2, "level done", is the one par counts as a win.
    static const char* const results[] = {"", "ship lost", "level done", "given up"};
    // Hundredths keep the time in whole numbers: 1205 is printed as 12.05 s, and the two-digit
    // padding keeps the zero.
    long long hundredths = steps_to_hundredths(outcome.frames);
    std::printf("%s: result %i (%s) after %i frames (%lld.%02lld s)\n", out_path.c_str(), outcome.result,
                outcome.result >= 1 && outcome.result <= 3 ? results[outcome.result] : "?", outcome.frames,
                hundredths / 100, hundredths % 100);
    // Both conditions from here on are only reported; the replay has been recorded and the status
    // stays 0.
    if (outcome.ran_out)
        std::fprintf(stderr, "%s: warning: the script ended before the level; Escape ended it\n",
                     script_path.c_str());
    if (outcome.unused_steps > 0)
        std::fprintf(stderr, "%s: warning: %i scripted steps come after the end of the level\n",
                     script_path.c_str(), outcome.unused_steps);
    return 0;
}

// Writes to stdout, so unlike record it has no output path to make absolute before the folder
// changes.
int trace(const std::string& script_path, const std::string& game_dir) {
    std::string text, error;
    DemoScript script;
    if (!read_source(script_path, text)) return 1;
    if (!demo_script_parse(text, script_path, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!enter_game_folder(game_dir)) return 1;
    // Rows are printed while the script plays, so a failure here can follow output that is already
    // on stdout.
    if (!demo_trace(script, stdout, error)) {
        std::fprintf(stderr, "%s: %s\n", script_path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int pictures(const std::string& script_path, const std::string& dir, const std::string& every_text,
             const std::string& game_dir) {
    std::string text, error;
    DemoScript script;
    if (!read_source(script_path, text)) return 1;
    if (!demo_script_parse(text, script_path, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // EVERY must be at least 1 because demo_pictures divides the step number by it to choose the
    // steps it saves. It is checked before the folder changes and before anything is played.
    int every;
    if (!decimal_word(every_text, 1, INT_MAX, every))
        return command_line_error(tool_line, "EVERY '" + every_text + "' is not a whole number from 1 up");
    std::string out = absolute_path(dir);
    if (!enter_game_folder(game_dir)) return 1;
    if (!demo_pictures(script, out, every, error)) {
        std::fprintf(stderr, "%s: %s\n", script_path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// Turns a route into a demo script. The finished text comes back in memory, and OUT.txt gets it
// only after route_search succeeds.
int search(const std::string& route_path, const std::string& out_path, const std::string& game_dir) {
    std::string text, error;
    if (!read_source(route_path, text)) return 1;
    Route route;
    if (!route_parse(text, route_path, route, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string out = absolute_path(out_path);
    // Tested before the search starts, so that a bad output path is reported before any flying is
    // done.
    if (!output_writable("vexorb-demo", out)) return 1;
    if (!enter_game_folder(game_dir)) return 1;
    std::string script;
    // The second path is built from the absolute one, so it lies beside the target and not in the
    // game folder: /tmp/a.txt gives /tmp/a.txt.unfinished.
    if (!route_search(route, route_path, out + ".unfinished", script, error)) {
        std::fprintf(stderr, "%s: %s\n", route_path.c_str(), error.c_str());
        return 1;
    }
    if (!write_file_bytes(out, script)) {
        std::fprintf(stderr, "vexorb-demo: cannot write %s: %s\n", out.c_str(), file_error_text(errno));
        return 1;
    }
    return 0;
}

// The par times of recorded wins: "MAPFILE SHIP FRAMES" per replay. A
// replay that is no win gets no par time, only a warning.
int par(const std::string& out_path, const std::vector<std::string>& replays) {
    // Lines gather in memory and are written once after the last replay. If no replay is a win,
    // the output is an empty file and the status is still 0.
    std::string lines;
    for (const std::string& path : replays) {
        int ship = -1, frames = 0;
        char map_name[REPLAY_MAP_NAME_SIZE] = {};
        int result = read_replay_info(path.c_str(), ship, frames, map_name);
        // A win on map "a.map" with ship 1 after 900 frames adds the line "a.map 1 900". The
        // frames are stored as recorded, with no margin added.
        if (result == 2)
            lines += std::string(map_name) + " " + std::to_string(ship) + " " + std::to_string(frames) + "\n";
        else
            std::fprintf(stderr, "%s: warning: not a won level (result %i), so no par time\n", path.c_str(), result);
    }
    if (!write_file_bytes(out_path, lines)) {
        std::fprintf(stderr, "vexorb-demo: cannot write %s: %s\n", out_path.c_str(), file_error_text(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: no window and no sound card are ever opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The last argument, 1, overrides a driver already set in the user's environment. Both
    // variables must be set before SDL starts its video or audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> plain;
    // Fills game_dir_option through the pointer held in tool_line and leaves the other words in
    // plain. Anything but COMMAND_GO_ON is the exit status.
    if (int read = command_line_read(tool_line, argc, argv, plain); read != COMMAND_GO_ON) return read;
    if (plain.empty()) return command_line_error(tool_line, "missing the command");
    // Takes any number of replays, even none, so it tests for a minimum where the commands below
    // need an exact count.
    if (plain.size() >= 2 && plain[0] == "par")
        return par(plain[1], std::vector<std::string>(plain.begin() + 2, plain.end()));
    if (plain.size() == 2 && plain[0] == "trace") return trace(plain[1], game_dir_option);
    if (plain.size() == 4 && plain[0] == "pictures")
        return pictures(plain[1], plain[2], plain[3], game_dir_option);
    // Calls of par, trace and pictures with a fitting number of words have already returned. If
    // one of these names gets this far its count is wrong, and the next lines only choose the
    // message.
    const std::string& command = plain[0];
    if (command == "par") return command_line_error(tool_line, "missing OUT.txt");
    if (command == "trace") return command_line_expect(tool_line, plain, 2, 2, "SCRIPT");
    if (command == "pictures") return command_line_expect(tool_line, plain, 4, 4, "SCRIPT, OUTDIR or EVERY");
    if (command != "record" && command != "search")
        return command_line_error(tool_line, "unknown command '" + command + "'");
    // Past this check there are exactly three words, which the indexing of plain[1] and plain[2]
    // below relies on.
    if (int bad = command_line_expect(tool_line, plain, 3, 3, "the script or route, or the output file");
        bad != COMMAND_GO_ON)
        return bad;
    if (command == "record") return record(plain[1], plain[2], game_dir_option);
    return search(plain[1], plain[2], game_dir_option);
}
