// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/browser_line.h"

#include <vector>

#include "packs/pack.h"
#include "util/dir_list.h"

// Builds the line under the replay list from a map of level titles. browser_line_index() fills
// that map from the loaded pack and the other packs; browser_line_text() looks up the replay's map
// name in it and adds the ending and, for best times, the medal.
BrowserLineState browser_line;

namespace {

constexpr size_t LINE_CHARS = 52;  // 312 pixels of the 320

void add_titles(const std::string& pack) {
    for (const PackFileLevel& level : pack_file_levels("maps/" + pack))
        browser_line.titles.emplace(level.map_file, level.title);  // the first pack named wins
}

const char* ending(const ReplayInfo& info) {
    switch (info.result) {
        case 1: return "SHIP LOST";
        case 2: return "WON";
        case 3: return "GAVE UP";
        // Also takes -1, a recording that ran out before any result.
        default: return "UNFINISHED";
    }
}

// "levels-004-VP.rpl" is a best time of "levels.lp" (or of the current pack
// when its name starts the same).
std::string pack_of_best_file(const std::string& file_name) {
    std::string stem = file_name.substr(0, file_name.find('-'));
    std::string current = pack_file_name;
    // Compared up to the first dot, so the current pack is returned with its own ending, whatever
    // that is.
    if (current.substr(0, current.find('.')) == stem) return current;
    return stem + ".lp";
}

}  // namespace

void browser_line_index() {
    browser_line.titles.clear();
    for (int i = 0; i < level_count && i < PACK_MAX_LEVELS; i++) {
        std::string title = level_name[i];
        while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
        // emplace keeps an entry that is already there, so the current pack must be indexed before
        // the others for its titles to win.
        browser_line.titles.emplace(level_map_file[i], title);
    }
    for (const std::string& pack : dir_list("maps", ".lp"))
        if (pack != pack_file_name) add_titles(pack);
}

Medal best_file_medal(const std::string& file_name, const ReplayInfo& info) {
    if (info.result != 2) return MEDAL_NONE;
    return medal_for(info.frames,
                     goals_table().par_of(pack_of_best_file(file_name), info.map_name, info.ship));
}

std::string browser_line_text(const std::string& file_name, const ReplayInfo& info, bool best_times) {
    if (!info.header_ok) return "NOT A REPLAY THE GAME CAN READ";
    auto found = browser_line.titles.find(info.map_name);
    // A level in none of the packs is shown by its map file name.
    std::string title = found != browser_line.titles.end() ? found->second : info.map_name;
    std::string tail = std::string(" - ") + ending(info);
    if (best_times) {
        Medal medal = best_file_medal(file_name, info);
        if (medal != MEDAL_NONE) tail += std::string(" - ") + medal_name(medal);
    }
    // Only the title is cut, so the ending stays readable. With " - WON" (6 characters) a title
    // over 46 is cut to 45 and a dot, 52 in all.
    if (title.size() + tail.size() > LINE_CHARS) title = title.substr(0, LINE_CHARS - tail.size() - 1) + ".";
    return title + tail;
}
