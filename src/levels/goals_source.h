// SPDX-License-Identifier: GPL-3.0-or-later
// Making the goals table the game ships in "maps/goals.txt" (packs/
// goals_table.h) from its sources: the packs' titles (a "PACK TITLE" line
// each), every level of the shipped pack sources, and the par times of the
// recorded wins ("MAPFILE SHIP FRAMES" lines, proofs/par.txt).
#pragma once

#include <string>
#include <vector>

#include "levels/pack_source.h"
#include "packs/goals_table.h"

// A checked pack source and the file name the game knows it by.
struct GoalsPack {
    std::string file;  // "levels.lp"
    std::vector<PackLevel> levels;
};

constexpr int PACK_TITLE_ROOM = 21;  // characters left of a pack's name on the pack screen

// The par of each level and ship: the pack source's own "par" note if it
// has one, "x" for a ship declared unable to win it, else the autopilot's
// win plus a quarter, rounded up to the second ("-" without a win). Titles
// that the pack screen cannot show and malformed lines are faults; a ship
// with neither a win nor a declaration is a warning. out is made all the
// same.
std::vector<std::string> goals_build(const std::vector<GoalsPack>& packs, const std::string& titles_text,
                                     const std::string& wins_text, GoalsTable& out,
                                     std::vector<std::string>& warnings);
