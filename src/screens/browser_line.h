// SPDX-License-Identifier: GPL-3.0-or-later
// The replay browser's bottom line: which level the selected replay is of,
// by its title, and how it ended; in the best times also its medal.
#pragma once

#include <SDL/SDL.h>

#include <map>
#include <string>

#include "packs/goals_table.h"
#include "replay/replay_info_cache.h"

struct BrowserLineState {
    // Map file name -> level title: the current pack's first, then the
    // other packs' in "maps/". Read when the browser opens.
    std::map<std::string, std::string> titles;
};
extern BrowserLineState browser_line;

void browser_line_index();

// The medal of a best-times file (its name and info) against the par of
// its level; none for anything but a won level.
Medal best_file_medal(const std::string& file_name, const ReplayInfo& info);

// "TITLE - WON", "- SHIP LOST", "- GAVE UP" or "- UNFINISHED", with
// " - GOLD" and so on for a best time; cut to fit 320 pixels.
std::string browser_line_text(const std::string& file_name, const ReplayInfo& info, bool best_times);
