// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_browser.h"

#include <cstring>

#include "replay/replay_time.h"
#include "util/dir_list.h"

// Lists the replay files of one folder and moves a selection and a scroll window over them. The
// functions work on this one object through the reference names of its header. A change of
// replay_source moves replay_folder at once, but the list follows only when browser_reload runs,
// which also clears the stale mark and puts the selection back to the top.
ReplayBrowserState replay_browser;

void browser_reset() {
    ReplayBrowserState start;
    replay_list.clear();
    replay_source = start.replay_source;
    replay_list_selected = start.replay_list_selected;
    replay_list_top = start.replay_list_top;
    replay_list_stale = start.replay_list_stale;
    replay_info_cache.clear();
}

const char* replay_folder() { return replay_source == REPLAY_SOURCE_BEST ? "high/" : "replays/"; }

void browser_reload() {
    replay_list_stale = false;
    replay_list.clear();
    for (const std::string& name : dir_list(replay_source == REPLAY_SOURCE_BEST ? "high" : "replays", ".rpl")) {
        // The list holds bare pointers, so each name gets its own buffer that outlives the names
        // dir_list returned; size + 1 takes the closing NUL along.
        char* copy = new char[name.size() + 1];
        std::memcpy(copy, name.c_str(), name.size() + 1);
        replay_list.add(copy);
    }
    replay_list_top = 0;
    replay_list_selected = 0;
}

void browser_move_up(int count) {
    if (replay_list.is_empty()) return;
    replay_list_selected -= count;
    if (replay_list_selected < 0) replay_list_selected = 0;
    if (replay_list_selected < replay_list_top) replay_list_top = replay_list_selected;
}

void browser_move_down(int count) {
    if (replay_list.is_empty()) return;
    int last = replay_list.length() - 1;
    replay_list_selected += count;
    if (replay_list_selected > last) replay_list_selected = last;
    // With 18 rows, top 0 and the selection moved to 18, top becomes 18 - 17 = 1 and the selection
    // stands on the last visible row.
    if (replay_list_selected >= replay_list_top + BROWSER_ROWS)
        replay_list_top = replay_list_selected - (BROWSER_ROWS - 1);
}

const char* browser_selected_name() { return replay_list.at(replay_list_selected); }

std::string browser_time_text(const ReplayInfo& info) {
    if (!info.header_ok) return "--:--'--";
    static const char* const abbreviations[3] = {"SH.RNR.", "PNTR.2", "X-TRM."};
    const char* ship = info.ship >= 0 && info.ship <= 2 ? abbreviations[info.ship] : "?";
    return format_replay_time(info.frames) + " " + ship;
}
