// SPDX-License-Identifier: GPL-3.0-or-later
// The level select, S on the ship screen: the current pack's levels with
// their previews, marks, best times, par and medals for the chosen ship.
// Reached levels start as a typed code would; the others stay shut.
#pragma once

#include <vector>

#include "packs/goals_table.h"
#include "replay/progress.h"

constexpr int LEVELS_PER_PAGE = 12;

// What a level's row shows, worked out when the screen opens.
struct LevelRow {
    LevelMark mark = MARK_NONE;
    bool startable = false;
    int best_frames = -1;
    int par_seconds = PAR_UNKNOWN;
    Medal medal = MEDAL_NONE;
};

struct LevelSelectState {
    int selected = 0;
    int refused_steps = 0;  // fire on a shut level: how long its hint shows
    std::vector<LevelRow> rows;
};
extern LevelSelectState level_select;

// Fills level_select.rows for the current pack and chosen_ship.
void level_select_read_rows();
