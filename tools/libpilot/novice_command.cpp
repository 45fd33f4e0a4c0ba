// SPDX-License-Identifier: GPL-3.0-or-later
#include "libpilot/novice_command.h"

#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "libpilot/map_legs.h"
#include "libpilot/novice.h"
#include "packs/pack.h"
#include "packs/pack_files.h"
#include "replay/replay_time.h"
#include "shell/data_dirs.h"
#include "shell/globals.h"
#include "util/absolute_path.h"
#include "util/command_line.h"
#include "util/decimal_word.h"

namespace {

// Flies the novice over the levels of one pack and prints a Markdown table with a row for each
// level and ship. The options are checked and their paths made absolute first; only then does the
// process enter the game folder and load the pack into the shared level tables. Each row gets its
// route from a route file or from the map, has it flown once per seed, and shows the summary of
// those attempts. A route or flight that fails ends the whole command with status 1, while the
// rows already printed stand.
const char* const novice_usage =
    "usage: vexorb-pilot novice PACK [LEVEL] [--ship N] [--seeds K] [--seed S] [--routes DIR]\n"
    "       [--keys FILE] [--where] [--game DIR]\n"
    "Flies every level of PACK (or only LEVEL, a number or a map file) with ship N (default:\n"
    "each ship) K times (default 20), each attempt from the level's start through a person's\n"
    "limits (it sees every 3rd step, reacts 11 steps late and reckons 7 of them from its\n"
    "keys, taps keys in blocks of 6 steps, aims up to 4 pixels and 4 degrees off), and\n"
    "prints a Markdown table: wins, the median time of a win and how the other attempts\n"
    "ended. The way is the map's own, or ROUTES/STEM.sN.route (or STEM.route) when there.\n"
    "The seeds are S (default 1) on. --keys writes the last attempt as a demo script (for\n"
    "vexorb-demo trace or pictures); --where lists where the attempts not won ended (cell\n"
    "and route line). DIR is the game's run-time folder; default: the game folder of the\n"
    "build this tool is in.\n";

// Joins seconds and microseconds into one number, so 12 s and 500000 us give 12.5. Only the
// difference between two readings is used.
double seconds_now() {
    timeval t;
    gettimeofday(&t, nullptr);
    return t.tv_sec + t.tv_usec / 1e6;
}

bool readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// The way the novice takes: a route file where one is given for the level
// and ship, else the map's own way (with fuel stops on little fuel).
bool novice_route(const std::string& pack, int number, const std::string& map_file, int ship,
                  const std::string& routes, Route& route, std::string& error) {
    std::string level_text =
        "pack " + pack + " " + std::to_string(number) + "\nship " + std::to_string(ship) + "\n";
    // The stem is the map file's name up to its last dot; a name without a dot is kept whole,
    // because substr then gets npos as its length.
    std::string stem = map_file.substr(0, map_file.rfind('.'));
    std::string file;
    if (!routes.empty()) {
        std::string each = routes + "/" + stem + ".s" + std::to_string(ship) + ".route";
        std::string all = routes + "/" + stem + ".route";
        // The ship's own file wins over the one shared by all ships. For stem "cave" and ship 1,
        // cave.s1.route is tried first, then cave.route; with neither readable, file stays empty
        // and the map's own way is used.
        file = readable(each) ? each : readable(all) ? all : "";
    }
    if (!file.empty()) {
        std::string text;
        if (!read_file_bytes(file, text)) {
            error = file + ": cannot read the file";
            return false;
        }
        // A route that names its level and ship itself gets ours instead:
        // the lines become comments, so the line numbers stay.
        std::string legs;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Only words at the very start of a line count, so an indented "ship " line is passed
            // on unchanged. Lines shorter than the word just compare as different.
            bool level_line = line.compare(0, 5, "pack ") == 0 || line.compare(0, 4, "map ") == 0 ||
                              line.compare(0, 5, "ship ") == 0;
            // The newline is added even if the file's last line had none, so level_text, appended
            // below, starts on a line of its own. Appending it rather than putting it in front
            // also keeps the numbers of the route's lines.
            legs += (level_line ? "# " : "") + line + "\n";
        }
        return route_parse(legs + level_text, file, route, error);
    }
    // The legs are the map's; one is written only because a route needs one.
    if (!route_parse(level_text + "exit\n", "the command line", route, error)) return false;
    MapLegOptions options;
    // Fuel stops need both a station on the map and a level fuel below 30: 29 asks for them, 30
    // does not. Level numbers start at 1 and the tables at 0, hence the minus one.
    options.refuel = map_has_fuel_station(map_file) && level_fuel[number - 1] < 30;
    return route_from_map(map_file, options, route, error);
}

}  // namespace

int novice_main(int argc, char** argv) {
    std::vector<std::string> plain;
    std::string game, routes, ship_word, seeds_word, seed_word, keys_word;
    bool where = false;
    CommandLine line{"vexorb-pilot novice", novice_usage, "", {}, ""};
    // Each option fills either a word or a flag. A word left empty means the option was not given,
    // and the checks below then keep the default.
    line.options = {{"ship", 0, &ship_word, nullptr}, {"seeds", 0, &seeds_word, nullptr},
                    {"seed", 0, &seed_word, nullptr}, {"routes", 0, &routes, nullptr},
                    {"keys", 0, &keys_word, nullptr}, {"where", 0, nullptr, &where},
                    {"game", 0, &game, nullptr}};
    // argv[1] is the command's own name.
    if (int read = command_line_read(line, argc - 1, argv + 1, plain); read != COMMAND_GO_ON) return read;
    // Ship -1 stands for all three ships.
    int ship = -1, seeds = 20, first_seed = 1;
    if (!ship_word.empty() && !decimal_word(ship_word, 0, 2, ship, DecimalSign::NONE))
        return command_line_error(line, "--ship '" + ship_word + "' is not 0, 1 or 2");
    if (!seeds_word.empty() && !decimal_word(seeds_word, 1, 100000, seeds, DecimalSign::NONE))
        return command_line_error(line, "--seeds '" + seeds_word + "' is not a number from 1 to 100000");
    // The limit of half of INT_MAX leaves room for the highest seed, first_seed + seeds - 1, with
    // as many as 100000 seeds.
    if (!seed_word.empty() && !decimal_word(seed_word, 1, INT_MAX / 2, first_seed, DecimalSign::NONE))
        return command_line_error(line, "--seed '" + seed_word + "' is not a number from 1 up");
    // Both paths are meant relative to the folder the user started in, so they must be resolved
    // before the chdir below; afterwards they would point into the game folder.
    if (!routes.empty()) routes = absolute_path(routes);
    std::string keys_path = keys_word.empty() ? std::string() : absolute_path(keys_word);
    // From here on plain[0], the pack, is known to exist; plain[1], the level, may not.
    if (int bad = command_line_expect(line, plain, 1, 2, "PACK"); bad != COMMAND_GO_ON) return bad;
    if (game.empty()) game = tool_game_dir(running_executable());
    // If no folder was given and none was found for the tool, the process stays where it is.
    if (!game.empty() && chdir(game.c_str()) != 0) {
        std::fprintf(stderr, "vexorb-pilot: cannot enter the game folder %s\n", game.c_str());
        return 1;
    }
    // pack_load takes no argument, so the pack's name has to be in this global before the call.
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", plain[0].c_str());
    if (!pack_load()) {
        std::fprintf(stderr, "vexorb-pilot: cannot read the level pack maps/%s\n", plain[0].c_str());
        return 1;
    }
    std::vector<int> levels;
    for (int i = 1; i <= level_count; i++) {
        // A level is chosen by its number or its map file's name, both compared as text: "3" picks
        // level 3, but "03" does not. Without a second word no level is skipped.
        if (plain.size() == 2 && plain[1] != std::to_string(i) && plain[1] != level_map_file[i - 1]) continue;
        levels.push_back(i);
    }
    if (levels.empty()) {
        std::fprintf(stderr, "vexorb-pilot: %s has no level %s\n", plain[0].c_str(), plain[1].c_str());
        return 1;
    }
    std::printf("| pack | level | ship | wins | median win |");
    // Counting starts at 1 because ending 0 is NOVICE_WON, which already has the wins column. The
    // rule line and the rows below must run over the same range, or the columns no longer line up.
    for (int e = 1; e < NOVICE_ENDINGS; e++) std::printf(" %s |", novice_ending_names[e]);
    std::printf("\n|---|---|---|---|---|");
    for (int e = 1; e < NOVICE_ENDINGS; e++) std::printf("---|");
    std::printf("\n");
    double start = seconds_now();
    int attempts = 0;
    for (int number : levels) {
        std::string map_file = level_map_file[number - 1];
        for (int s = 0; s < 3; s++) {
            if (ship >= 0 && s != ship) continue;
            Route route;
            std::string error;
            NoviceSummary summary;
            NoviceAttempt last;
            // The flight is tried only once the route is built. Either step leaves its reason in
            // error, so one message serves for both.
            if (!novice_route(plain[0], number, map_file, s, routes, route, error) ||
                !novice_level(route, first_seed, seeds, NOVICE_LIMITS, summary, error, &last)) {
                std::fprintf(stderr, "vexorb-pilot: %s ship %d: %s\n", map_file.c_str(), s, error.c_str());
                return 1;
            }
            attempts += summary.attempts;
            std::printf("| %s | %d %s | %d | %d of %d | %s |", plain[0].c_str(), number, map_file.c_str(), s,
                        summary.wins, summary.attempts,
                        summary.wins > 0 ? format_replay_time(summary.median_win_steps).c_str() : "-");
            for (int e = 1; e < NOVICE_ENDINGS; e++) std::printf(" %d |", summary.endings[e]);
            // The row ends here, so the places listed with --where come after a complete table
            // line.
            std::printf("\n");
            if (where) {
                // Equal descriptions are counted together, and the map puts them in order of their
                // text, not of how often they occurred.
                std::map<std::string, int> count;
                for (const std::string& e : summary.ends) count[e]++;
                for (const auto& c : count) std::printf("    %2d x %s\n", c.second, c.first.c_str());
            }
            // A row may take long to fly, so it is pushed out at once and can be seen even when
            // the output goes to a pipe or a file.
            std::fflush(stdout);
            // Every level and ship writes to the same path, so after a run over several of them
            // the file holds the last attempt of the last one.
            if (!keys_path.empty() && !write_file_bytes(keys_path, novice_script(route, last))) {
                std::fprintf(stderr, "vexorb-pilot: cannot write %s\n", keys_path.c_str());
                return 1;
            }
        }
    }
    double seconds = seconds_now() - start;
    std::printf("\n%d attempts in %.1f s (%.0f ms an attempt)\n", attempts, seconds,
                attempts > 0 ? seconds * 1000 / attempts : 0.0);
    return 0;
}
