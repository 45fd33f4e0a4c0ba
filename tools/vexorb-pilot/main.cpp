// SPDX-License-Identifier: GPL-3.0-or-later
// The pilot: flies a level to its end by itself and writes the keys as a
// demo script, the proof that the level can be won with that ship. The
// route comes from the map (the checker's way to the ball and up into the
// sky) unless a route file says more, such as which switch the ball must
// strike.
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "libpilot/autopilot.h"
#include "libpilot/map_legs.h"
#include "libpilot/novice_command.h"
#include "libpilot/script_play.h"
#include "packs/pack.h"
#include "packs/pack_files.h"
#include "replay/demo_record.h"
#include "replay/demo_script.h"
#include "replay/replay_time.h"
#include "libpilot/autopilot.h"
#include "libpilot/map_legs.h"
#include "libpilot/script_play.h"
#include "shell/data_dirs.h"
#include "shell/globals.h"
#include "util/absolute_path.h"
#include "util/command_line.h"
#include "util/decimal_word.h"
#include "util/file_replace.h"
#include "util/regular_file.h"

namespace {

const char* const usage_text =
    "usage: vexorb-pilot fly PACK LEVEL --ship N --out FILE.txt [--route ROUTE] [--budget N] [--game DIR]\n"
    "       (a failed search leaves its furthest flight in FILE.txt.unfinished)\n"
    "       vexorb-pilot pack PACK [--out DIR] [--routes DIR] [--budget N] [--game DIR]\n"
    "       vexorb-pilot table PACK... [--routes DIR] [--game DIR]\n"
    "       vexorb-pilot route PACK LEVEL [--refuel] [--game DIR]\n"
    "       vexorb-pilot novice PACK [LEVEL] [--ship N] [--seeds K] [--routes DIR] [--game DIR]\n"
    "       (vexorb-pilot novice --help tells its options)\n"
    "PACK is a pack file in DIR/maps (vexorb.lp); LEVEL its level's map file (first-light.map)\n"
    "or number. fly writes the keys of a win; a FILE that already wins faster is kept.\n"
    "pack flies every level with every ship and prints a table; with --out it writes\n"
    "DIR/STEM.sN.txt for every win. A route file (legs: via, stop, catch, shoot, refuel,\n"
    "bounce, exit) replaces the way read from the map: --route for fly; for pack, ROUTES/STEM.sN.route\n"
    "or ROUTES/STEM.route when there. Legs tried are reported apart for flights from the\n"
    "map and along route files. --budget N: at most N legs tried per flight\n"
    "(default 20000 for a route file and for each way read from the map). Legs tried\n"
    "count up to the first win; the map's other ways are then flown on a smaller budget\n"
    "and the quickest win is kept.\n"
    "--replace (fly, pack): the new win is written even where the file holds a faster one.\n"
    "--fork (fly, pack): every try in a child process instead of from copies of the game\n"
    "(the same flights, slower; kept to compare).\n"
    "table prints the levels of the packs with each ship's par time (proofs/par.txt) as a\n"
    "Markdown table; with --routes, a par flown along a route file says \"(route)\".\n"
    "route prints the way read from the map as a route file, a start for writing one by\n"
    "hand. DIR is the game's run-time folder; default: the game folder of the build this\n"
    "tool is in.\n";

const CommandLine* tool_line = nullptr;

// A wrong command line: what is wrong, then the usage.
int usage(const std::string& why) { return command_line_error(*tool_line, why); }

double seconds_now() {
    timeval t;
    gettimeofday(&t, nullptr);
    return t.tv_sec + t.tv_usec / 1e6;
}

std::string stem_of(const std::string& map_file) { return map_file.substr(0, map_file.rfind('.')); }

struct Flight {
    bool won = false;
    std::string way = "the map";  // or the route file flown along
    ScriptOutcome outcome;
    int tries = 0;
    std::string script;  // the script text of the win
    std::string why;     // when not won
};

// The level of a pack by map file or number, as a script's level line names it.
bool level_of(const std::string& pack, const std::string& level, int ship, DemoScript& script, std::string& map_file,
              std::string& error) {
    std::string text = "pack " + pack + " " + level + "\nship " + std::to_string(ship) + "\nidle 1\n";
    if (!demo_script_parse(text, "the command line", script, error)) return false;
    int fuel = 0;
    if (!demo_level(script, map_file, fuel, error)) return false;
    // Named by its map file where that finds this level: a pack that plays
    // one map twice keeps the number for the second.
    int number = script.level;
    if (number > 0) {
        int first = 1;
        while (first < number && level_map_file[first - 1] != map_file) first++;
        if (first == number) {
            script.level = 0;
            script.level_map = map_file;
        }
    }
    script.runs.clear();
    return true;
}

// A route file holds legs only; the level and the ship come from the pilot.
bool read_route(const std::string& path, const DemoScript& level, Route& route, std::string& error) {
    std::string text;
    if (!read_file_bytes(path, text)) {
        error = path + ": cannot read the file";
        return false;
    }
    // A route that names a level and ship of its own (written for fly
    // --route by hand) is flown with the pilot's: those lines give way to
    // empty ones, so the line numbers stay.
    std::istringstream lines(text);
    std::string line, kept;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        kept += (first == "pack" || first == "map" || first == "ship" ? std::string() : line) + "\n";
    }
    text = kept;
    // Put after the legs, the level's lines leave the route's line numbers alone.
    text += demo_level_line(level) + "\nship " + std::to_string(level.ship) + "\n";
    return route_parse(text, path, route, error);
}

// Where a failed search leaves its furthest flight, for tracing; empty: nowhere.
std::string unfinished_path;
int search_budget = 0;  // most legs one search tries; 0: the search's own limit
bool fork_checkpoints = false;  // --fork: every try in a child process, as before
bool replace_wins = false;      // --replace: the new win is written even over a faster one

// One search along one route.
Flight fly_route(Route route, const DemoScript& level, const std::string& name, int budget) {
    Flight flight;
    std::string error;
    route.level = level;
    SearchReport report;
    report.budget = budget;
    report.fork_checkpoints = fork_checkpoints;
    bool found = route_search(route, name, unfinished_path, flight.script, error, &report);
    flight.tries = report.tries;
    if (!found) {
        flight.why = error;
        return flight;
    }
    DemoScript parsed;
    if (!demo_script_parse(flight.script, name, parsed, error) || !script_play(parsed, flight.outcome, error)) {
        flight.why = error;
        return flight;
    }
    flight.won = flight.outcome.result == 2;
    if (!flight.won) flight.why = "the flight found does not end the level";
    return flight;
}

// Legs tried per way read from the map, unless --budget says otherwise.
constexpr int MAP_WAY_BUDGET = 20000;
// Legs tried per way of the map after one has won (at least; twice the
// winner's when that is more).
constexpr int AFTER_WIN_BUDGET = 5000;

// Fuel units a level starts with (0 when unknown).
int level_fuel_units(const DemoScript& level) {
    std::string map_file, error;
    int fuel = 0;
    return demo_level(level, map_file, fuel, error) ? fuel : 0;
}

// A level that starts with less fuel (units) is flown by its stations first.
constexpr int LOW_FUEL = 30;

// A route file is flown as it stands. The map's own way is tried as drawn
// first, then with more room and shorter lines, then (where the map has fuel
// stations) with a stop at each station on the way; on little fuel the
// stops come first.
Flight fly(const DemoScript& level, const std::string& map_file, const std::string& route_path) {
    if (!route_path.empty()) {
        Route route;
        Flight flight;
        flight.way = route_path;
        if (!read_route(route_path, level, route, flight.why)) return flight;
        flight = fly_route(route, level, route_path, search_budget);
        flight.way = route_path;
        return flight;
    }
    MapLegOptions plain, roomy;
    roomy.margin = 8;
    roomy.towing_margin = 10;
    roomy.longest_leg = 80;
    std::vector<MapLegOptions> tries = {plain, roomy};
    if (map_has_fuel_station(map_file)) {
        MapLegOptions plain_refuel = plain, roomy_refuel = roomy;
        plain_refuel.refuel = roomy_refuel.refuel = true;
        // With little fuel in the tank the stations come first, and then
        // the ones far off the way too.
        MapLegOptions far_refuel = roomy_refuel;
        far_refuel.station_reach = 24;
        if (level_fuel_units(level) < LOW_FUEL)
            tries = {plain_refuel, roomy_refuel, far_refuel, plain, roomy};
        else
            tries = {plain, roomy, plain_refuel, roomy_refuel};
    }
    // The first win measures the level: its legs tried, with those of the
    // ways before it, are the flight's effort. The ways after it are flown
    // too, on a smaller budget, and the quickest win is the one kept.
    Flight total, best;
    total.way = "the map";
    int won_way_tries = 0;
    for (const MapLegOptions& options : tries) {
        Route route;
        route.level = level;
        std::string error;
        if (!route_from_map(map_file, options, route, error)) {
            total.why += (total.why.empty() ? "" : "; ") + error;
            continue;
        }
        int budget = search_budget > 0 ? search_budget : MAP_WAY_BUDGET;
        if (best.won) budget = std::min(budget, std::max(AFTER_WIN_BUDGET, 2 * won_way_tries));
        Flight flight = fly_route(route, level, "the map's way", budget);
        flight.way = total.way;
        if (best.won) {
            if (flight.won && flight.outcome.frames < best.outcome.frames) {
                flight.tries = best.tries;
                best = flight;
            }
            continue;
        }
        if (flight.won) {
            won_way_tries = flight.tries;
            flight.tries += total.tries;
            best = flight;
            continue;
        }
        total.tries += flight.tries;
        total.why += std::string(total.why.empty() ? "" : "; ") + "way " + std::to_string(&options - &tries[0] + 1) +
                     " (" + (options.refuel ? "fuel stops, " : "") + "margin " + std::to_string((int)options.margin) +
                     "): " + flight.why;
    }
    return best.won ? best : total;
}

// How a flight's way is named in its reports: "from the map" or "along NAME".
std::string way_words(const Flight& flight) {
    if (flight.way == "the map") return "from the map";
    size_t slash = flight.way.rfind('/');
    return "along " + flight.way.substr(slash == std::string::npos ? 0 : slash + 1);
}

// Frames of the win a script file already holds, or 0.
int frames_of_win(const std::string& path) {
    std::string text, error;
    DemoScript script;
    ScriptOutcome outcome;
    if (!read_file_bytes(path, text) || !demo_script_parse(text, path, script, error) ||
        !script_play(script, outcome, error) || outcome.result != 2)
        return 0;
    return outcome.frames;
}

std::string with_heading(const Flight& flight, const std::string& map_file, int ship) {
    char head[320];
    std::snprintf(head, sizeof head,
                  "# %s with ship %d: flown by vexorb-pilot %s, %d frames, %d legs tried.\n",
                  map_file.c_str(), ship, way_words(flight).c_str(), flight.outcome.frames, flight.tries);
    std::string body = flight.script;
    // The search's own first line names the route; the pilot's names the proof.
    if (body.rfind("# ", 0) == 0) body = body.substr(body.find('\n') + 1);
    return "# SPDX-License-Identifier: GPL-3.0-or-later\n" + std::string(head) + body;
}

// Writes the win to out unless out already holds a faster one.
bool keep_faster(const Flight& flight, const std::string& map_file, int ship, const std::string& out, bool& kept_old) {
    kept_old = false;
    int old = replace_wins ? 0 : frames_of_win(out);
    if (old > 0 && old <= flight.outcome.frames) {
        kept_old = true;
        return true;
    }
    if (!write_file_bytes(out, with_heading(flight, map_file, ship))) {
        std::fprintf(stderr, "vexorb-pilot: cannot write %s: %s\n", out.c_str(), file_error_text(errno));
        return false;
    }
    return true;
}

struct Options {
    std::vector<std::string> plain;
    std::string game, out, route, routes;
    int ship = -1;
    bool refuel = false;
};

int fly_command(const Options& o) {
    if (int bad = command_line_expect(*tool_line, o.plain, 3, 3, "PACK or LEVEL"); bad != COMMAND_GO_ON)
        return bad;
    if (o.ship < 0) return usage("fly needs --ship N");
    if (o.out.empty()) return usage("fly needs --out FILE.txt");
    std::string out = absolute_path(o.out), route = absolute_path(o.route);
    if (!output_writable("vexorb-pilot", out)) return 1;
    unfinished_path = out + ".unfinished";
    if (!o.game.empty() && chdir(o.game.c_str()) != 0) {
        std::fprintf(stderr, "vexorb-pilot: cannot enter the game folder %s\n", o.game.c_str());
        return 1;
    }
    DemoScript level;
    std::string map_file, error;
    if (!level_of(o.plain[1], o.plain[2], o.ship, level, map_file, error)) {
        std::fprintf(stderr, "vexorb-pilot: %s\n", error.c_str());
        return 1;
    }
    double start = seconds_now();
    Flight flight = fly(level, map_file, route);
    if (!flight.won) {
        std::fprintf(stderr, "%s ship %d: not won after %d legs tried %s: %s\n", map_file.c_str(), o.ship,
                     flight.tries, way_words(flight).c_str(), flight.why.c_str());
        return 1;
    }
    bool kept_old = false;
    if (!keep_faster(flight, map_file, o.ship, out, kept_old)) return 1;
    std::printf("%s ship %d: won in %d frames, fuel %.1f, %d shots, %d legs tried %s (%.1f s)%s\n",
                map_file.c_str(), o.ship, flight.outcome.frames, flight.outcome.fuel_used,
                flight.outcome.shots, flight.tries, way_words(flight).c_str(), seconds_now() - start,
                kept_old ? "; the win already in the file, as fast or faster, is kept" : "");
    return 0;
}

bool exists(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

int pack_command(const Options& o) {
    if (int bad = command_line_expect(*tool_line, o.plain, 2, 2, "PACK"); bad != COMMAND_GO_ON) return bad;
    if (o.ship >= 0) return usage("pack flies every ship: --ship is for fly");
    if (!o.route.empty()) return usage("pack takes --routes DIR, not --route");
    std::string out = absolute_path(o.out), routes = absolute_path(o.routes);
    if (!o.game.empty() && chdir(o.game.c_str()) != 0) {
        std::fprintf(stderr, "vexorb-pilot: cannot enter the game folder %s\n", o.game.c_str());
        return 1;
    }
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", o.plain[1].c_str());
    if (!pack_load()) {
        std::fprintf(stderr, "vexorb-pilot: cannot read the level pack maps/%s\n", o.plain[1].c_str());
        return 1;
    }
    std::vector<std::string> maps(level_map_file, level_map_file + level_count);
    // The flights take minutes: a folder that cannot take the scripts is said at once.
    if (!o.out.empty() && !output_writable("vexorb-pilot", out + "/" + stem_of(maps[0]) + ".s0.txt"))
        return 1;
    double start = seconds_now();
    int wins = 0, flights = 0;
    // Effort apart for the flights from the map and along route files.
    int map_flights = 0, map_wins = 0, map_tries = 0, route_flights = 0, route_wins = 0, route_tries = 0;
    std::printf("%-24s %4s %4s %7s %5s %5s %6s %7s  %s\n", "level", "ship", "won", "frames", "fuel", "shots",
                "steps", "seconds", "way");
    for (size_t index = 0; index < maps.size(); index++) {
        const std::string& map_file = maps[index];
        for (int ship = 0; ship < 3; ship++) {
            double t0 = seconds_now();
            DemoScript level;
            std::string ignored, error;
            Flight flight;
            if (!level_of(o.plain[1], std::to_string(index + 1), ship, level, ignored, error)) {
                flight.why = error;
            } else {
                std::string stem = stem_of(map_file), route;
                if (!o.routes.empty()) {
                    std::string each = routes + "/" + stem + ".s" + std::to_string(ship) + ".route";
                    std::string all = routes + "/" + stem + ".route";
                    route = exists(each) ? each : exists(all) ? all : "";
                }
                flight = fly(level, map_file, route);
            }
            flights++;
            wins += flight.won;
            bool from_map = flight.way == "the map";
            (from_map ? map_flights : route_flights)++;
            (from_map ? map_wins : route_wins) += flight.won;
            (from_map ? map_tries : route_tries) += flight.tries;
            std::printf("%-24s %4d %4s %7d %5.1f %5d %6d %7.1f  %s\n", map_file.c_str(), ship,
                        flight.won ? "yes" : "no", flight.outcome.frames, flight.outcome.fuel_used,
                        flight.outcome.shots, flight.tries, seconds_now() - t0, from_map ? "map" : "route");
            if (!flight.won) std::printf("    %s\n", flight.why.c_str());
            bool kept_old = false;
            if (flight.won && !o.out.empty())
                keep_faster(flight, map_file, ship, out + "/" + stem_of(map_file) + ".s" + std::to_string(ship) + ".txt",
                            kept_old);
            std::fflush(stdout);
        }
    }
    std::printf("from the map: %d of %d flights won, %d legs tried\n", map_wins, map_flights, map_tries);
    std::printf("along route files: %d of %d flights won, %d legs tried\n", route_wins, route_flights,
                route_tries);
    std::printf("%d of %d flights won in %.1f s\n", wins, flights, seconds_now() - start);
    return wins == flights ? 0 : 1;
}

// The legs of the map's own way in the words of a route file.
int route_command(const Options& o) {
    if (int bad = command_line_expect(*tool_line, o.plain, 3, 3, "PACK or LEVEL"); bad != COMMAND_GO_ON)
        return bad;
    if (!o.game.empty() && chdir(o.game.c_str()) != 0) {
        std::fprintf(stderr, "vexorb-pilot: cannot enter the game folder %s\n", o.game.c_str());
        return 1;
    }
    DemoScript level;
    std::string map_file, error;
    Route route;
    MapLegOptions options;
    options.refuel = o.refuel;
    if (!level_of(o.plain[1], o.plain[2], 0, level, map_file, error) || !route_from_map(map_file, options, route, error)) {
        std::fprintf(stderr, "vexorb-pilot: %s\n", error.c_str());
        return 1;
    }
    std::printf("# The way vexorb-pilot reads from %s%s.\n", map_file.c_str(), o.refuel ? ", with fuel stops" : "");
    auto cell = [](double x, double y) {
        char text[48];
        std::snprintf(text, sizeof text, "%g %g", (x - 8) / 16, (y - 8) / 16 - 8);
        return std::string(text);
    };
    for (const Leg& leg : route.legs) {
        switch (leg.kind) {
            case LEG_VIA: std::printf("via %s\n", cell(leg.x, leg.y).c_str()); break;
            case LEG_STOP: std::printf("stop %s\n", cell(leg.x, leg.y).c_str()); break;
            case LEG_REFUEL: std::printf("refuel %s\n", cell(leg.x, leg.y).c_str()); break;
            case LEG_CATCH: std::printf("catch\n"); break;
            case LEG_BOUNCE:
                std::printf("bounce %s %s\n", cell(leg.x, leg.y).c_str(),
                            leg.dy > 0   ? "down"
                            : leg.dy < 0 ? "up"
                            : leg.dx < 0 ? "left"
                                         : "right");
                break;
            case LEG_EXIT: std::printf("exit\n"); break;
            default: break;
        }
    }
    return 0;
}

// The README's level table: every level of the packs with the par time of
// each ship from proofs/par.txt ("-" where no proof is recorded).
int table_command(const Options& o) {
    if (o.plain.size() < 2) return usage("missing PACK");
    std::string routes = absolute_path(o.routes);
    if (!o.game.empty() && chdir(o.game.c_str()) != 0) {
        std::fprintf(stderr, "vexorb-pilot: cannot enter the game folder %s\n", o.game.c_str());
        return 1;
    }
    std::string text;
    if (!read_file_bytes("proofs/par.txt", text)) {
        std::fprintf(stderr, "proofs/par.txt: cannot read the file\n");
        return 1;
    }
    std::map<std::string, int> par;  // "MAPFILE SHIP" -> frames
    std::istringstream lines(text);
    std::string map_file;
    int ship = 0, frames = 0;
    while (lines >> map_file >> ship >> frames) par[map_file + " " + std::to_string(ship)] = frames;
    std::printf("| pack | level | title | par, ship 0 | par, ship 1 | par, ship 2 |\n|---|---|---|---|---|---|\n");
    for (size_t p = 1; p < o.plain.size(); p++) {
        std::snprintf(pack_file_name, sizeof pack_file_name, "%s", o.plain[p].c_str());
        if (!pack_load()) {
            std::fprintf(stderr, "vexorb-pilot: cannot read the level pack maps/%s\n", o.plain[p].c_str());
            return 1;
        }
        for (int i = 0; i < level_count; i++) {
            std::string title = level_name[i].substr(0, level_name[i].find_last_not_of("\r\n") + 1);
            std::printf("| %s | %d | %s |", o.plain[p].c_str(), i + 1, title.c_str());
            for (int s = 0; s < 3; s++) {
                auto found = par.find(level_map_file[i] + " " + std::to_string(s));
                std::string stem = stem_of(level_map_file[i]);
                bool along_route =
                    !o.routes.empty() && (exists(routes + "/" + stem + ".s" + std::to_string(s) + ".route") ||
                                          exists(routes + "/" + stem + ".route"));
                std::printf(" %s%s |", found == par.end() ? "-" : format_replay_time(found->second).c_str(),
                            along_route ? " (route)" : "");
            }
            std::printf("\n");
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: no window and no sound card are ever opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The novice reads its own options (novice_command.h).
    if (argc >= 2 && std::string(argv[1]) == "novice") return novice_main(argc, argv);
    Options o;
    std::string ship, budget;
    bool game_given = false;
    CommandLine line{"vexorb-pilot", usage_text, "", {}, ""};
    line.options = {{"game", 0, &o.game, &game_given}, {"out", 0, &o.out, nullptr},
                    {"route", 0, &o.route, nullptr},   {"routes", 0, &o.routes, nullptr},
                    {"refuel", 0, nullptr, &o.refuel}, {"budget", 0, &budget, nullptr},
                    {"ship", 0, &ship, nullptr},       {"fork", 0, nullptr, &fork_checkpoints},
                    {"replace", 0, nullptr, &replace_wins}};
    tool_line = &line;
    if (int read = command_line_read(line, argc, argv, o.plain); read != COMMAND_GO_ON) return read;
    if (!budget.empty() && !decimal_word(budget, 1, INT_MAX, search_budget, DecimalSign::NONE))
        return usage("--budget '" + budget + "' is not a whole number from 1 up");
    if (!ship.empty()) {
        if (ship.size() != 1 || ship[0] < '0' || ship[0] > '2')
            return usage("--ship '" + ship + "' is not 0, 1 or 2");
        o.ship = ship[0] - '0';
    }
    if (!game_given) o.game = tool_game_dir(running_executable());
    if (o.plain.empty()) return usage("missing the command");
    const std::string& command = o.plain[0];
    if (command == "fly") return fly_command(o);
    if (command == "pack") return pack_command(o);
    if (command == "table") return table_command(o);
    if (command == "route") return route_command(o);
    return usage("unknown command '" + command + "'");
}
