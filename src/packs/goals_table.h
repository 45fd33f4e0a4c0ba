// SPDX-License-Identifier: GPL-3.0-or-later
// What the game ships beside the maps about its packs: each shipped pack's
// title, and the par time of every level and ship, in "maps/goals.txt":
//
//     title levels.lp THE STOLEN SPHERES
//     par levels.lp outer-landing.map 27 28 x
//
// A par line gives the seconds of ships 0, 1 and 2; "-" means no par is
// known, "x" that the ship cannot win the level. Lines starting with '#' and
// lines of other kinds are skipped, so an older game reads a newer table.
#pragma once

#include <string>
#include <vector>

constexpr const char* GOALS_TABLE_PATH = "maps/goals.txt";
constexpr int GOALS_SHIPS = 3;

// The par of one level and ship: whole seconds, or one of these.
constexpr int PAR_UNKNOWN = -1;
constexpr int PAR_UNWINNABLE = -2;

struct ParEntry {
    std::string pack;  // file name inside "maps/"
    std::string map;   // map file name, as the pack names it
    int seconds[GOALS_SHIPS] = {PAR_UNKNOWN, PAR_UNKNOWN, PAR_UNKNOWN};
};

struct PackTitle {
    std::string pack;
    std::string title;
};

struct GoalsTable {
    std::vector<PackTitle> titles;
    std::vector<ParEntry> pars;

    // The title of a shipped pack; "" for any other.
    std::string title_of(const std::string& pack) const;
    // The par of pack's level with that map for ship; when the pack has no
    // line for the map, the first line of another pack with the same map
    // serves (a player's pack reusing a shipped cave).
    int par_of(const std::string& pack, const std::string& map, int ship) const;
};

// Reads the table's text. false with fault set ("line 3: ...") when a title
// or par line is malformed; out is then empty.
bool goals_table_parse(const std::string& text, GoalsTable& out, std::string& fault);
// The text of a table, with a comment head saying what it is.
std::string goals_table_format(const GoalsTable& table);

// The default par from the autopilot's best win: its time as the game shows
// it (frames x 18 / 10 hundredths) plus a quarter, rounded up to the second.
int par_seconds_from_frames(int frames);

enum Medal { MEDAL_NONE = 0, MEDAL_BRONZE = 1, MEDAL_SILVER = 2, MEDAL_GOLD = 3 };

// The medal of a best time (frames, -1 for none) against a par: gold at or
// under par, silver within 150% of it, bronze for any other finish and for a
// finish of a level without a par; none without a finish or for a ship that
// cannot win the level.
Medal medal_for(int best_frames, int par_seconds);
const char* medal_name(Medal medal);  // "GOLD", ..., "" for none

struct GoalsState {
    GoalsTable table;
    bool loaded = false;
};
extern GoalsState goals;

// The shipped table, read from GOALS_TABLE_PATH on first use. A missing
// file means no titles and no par; a damaged one the same after one line
// on stderr.
const GoalsTable& goals_table();
