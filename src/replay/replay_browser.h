// SPDX-License-Identifier: GPL-3.0-or-later
// What the replay browser lists and where its selection stands. Globals, so
// that the list survives the trips to the replay viewer and the text entry.
#pragma once

#include <string>

#include "replay/replay_info_cache.h"
#include "util/list.h"

constexpr int BROWSER_ROWS = 18;
constexpr int REPLAY_SOURCE_RECORDED = 0;  // "replays/"
constexpr int REPLAY_SOURCE_BEST = 1;      // "high/"

struct ReplayBrowserState {
    List<char> replay_list;  // names without the folder, sorted
    int replay_source = REPLAY_SOURCE_RECORDED;
    int replay_list_selected = 0;
    int replay_list_top = 0;
    bool replay_list_stale = true;
};
extern ReplayBrowserState replay_browser;

// The names the play rules use.
inline List<char>& replay_list = replay_browser.replay_list;
inline int& replay_source = replay_browser.replay_source;
inline int& replay_list_selected = replay_browser.replay_list_selected;
inline int& replay_list_top = replay_browser.replay_list_top;
inline bool& replay_list_stale = replay_browser.replay_list_stale;

// Empties the list and the info cache; the rest back to its start values.
void browser_reset();

// "replays/" or "high/".
const char* replay_folder();

// Reads the folder of replay_source again and selects the first entry.
void browser_reload();

// Move the selection by count entries, never past either end, and scroll
// just far enough to keep it among the 18 visible rows. An empty list stays
// as it is.
void browser_move_up(int count);
void browser_move_down(int count);

// The selected name, or null when the list is empty.
const char* browser_selected_name();

// The time column of a row: "--:--'--" for a file without a readable header,
// else the time and the ship ("?" for a ship that does not exist).
std::string browser_time_text(const ReplayInfo& info);
