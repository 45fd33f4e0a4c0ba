// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/goals_source.h"

#include <map>
#include <sstream>
#include <utility>

#include "util/decimal_word.h"

namespace {

// The fastest recorded win of each map and ship.
std::map<std::pair<std::string, int>, int> read_wins(const std::string& text,
                                                     std::vector<std::string>& faults) {
    // Keyed by map file and ship without the pack, so packs that hold a map file of the same name
    // share its wins.
    std::map<std::pair<std::string, int>, int> wins;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::istringstream words(line);
        std::string map, ship_word, frames_word, extra;
        // Blank lines are skipped but still counted, so the numbers in faults match the text.
        if (!(words >> map)) continue;
        int ship = 0, frames = 0;
        // Exactly three words are accepted: reading a fourth into extra makes the line a fault.
        if (!(words >> ship_word >> frames_word) || (words >> extra) ||
            !decimal_word(ship_word, 0, 2, ship, DecimalSign::NONE) ||
            !decimal_word(frames_word, 1, 999999999, frames, DecimalSign::NONE)) {
            faults.push_back("wins, line " + std::to_string(number) + ": expected 'MAPFILE SHIP FRAMES'");
            continue;
        }
        auto key = std::make_pair(map, ship);
        auto found = wins.find(key);
        // Repeated wins keep the smallest count whatever their order: 900 and then 850 frames
        // leaves 850.
        if (found == wins.end() || found->second > frames) wins[key] = frames;
    }
    return wins;
}

// Accepts printable ASCII from space to '~' except lower-case letters; an empty title fails, as
// does one longer than PACK_TITLE_ROOM.
bool title_shows(const std::string& title) {
    if (title.empty() || (int)title.size() > PACK_TITLE_ROOM) return false;
    for (char c : title)
        if (c < ' ' || c > '~' || (c >= 'a' && c <= 'z')) return false;
    return true;
}

// Each line is a pack word followed by its title. A bad line adds a fault and is left out, while
// the lines after it are still read.
void read_titles(const std::string& text, GoalsTable& out, std::vector<std::string>& faults) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::istringstream words(line);
        PackTitle t;
        if (!(words >> t.pack) || t.pack[0] == '#') continue;
        // Takes the rest of the line, so a title may hold spaces. A pack word alone leaves the
        // title empty, which title_shows then turns into a fault.
        std::getline(words >> std::ws, t.title);
        while (!t.title.empty() && (t.title.back() == ' ' || t.title.back() == '\r')) t.title.pop_back();
        if (!title_shows(t.title)) {
            faults.push_back("titles, line " + std::to_string(number) + ": a title is 1 to " +
                             std::to_string(PACK_TITLE_ROOM) + " capitals, digits or signs, not '" + t.title +
                             "'");
            continue;
        }
        out.titles.push_back(t);
    }
}

}  // namespace

// Faults from both texts are returned together, and the table is still built from the lines that
// were good. out is emptied first, while warnings is only appended to.
std::vector<std::string> goals_build(const std::vector<GoalsPack>& packs, const std::string& titles_text,
                                     const std::string& wins_text, GoalsTable& out,
                                     std::vector<std::string>& warnings) {
    std::vector<std::string> faults;
    out = GoalsTable();
    read_titles(titles_text, out, faults);
    auto wins = read_wins(wins_text, faults);
    for (const GoalsPack& pack : packs) {
        for (const PackLevel& level : pack.levels) {
            ParEntry entry;
            entry.pack = pack.file;
            entry.map = level.map_file;
            for (int ship = 0; ship < GOALS_SHIPS; ship++) {
                bool unwinnable = false;
                for (const PackUnwinnable& u : level.unwinnable) unwinnable = unwinnable || u.ship == ship;
                auto win = wins.find(std::make_pair(level.map_file, ship));
                // The order sets the priority: an unwinnable mark beats a par given by the level,
                // which beats one worked out from the fastest recorded win. With none of these,
                // the ship's entry keeps its initial value and a warning is added.
                if (unwinnable)
                    entry.seconds[ship] = PAR_UNWINNABLE;
                else if (level.par_seconds[ship] > 0)
                    entry.seconds[ship] = level.par_seconds[ship];
                else if (win != wins.end())
                    entry.seconds[ship] = par_seconds_from_frames(win->second);
                else
                    warnings.push_back(pack.file + ": " + level.map_file + " has no recorded win with ship " +
                                       std::to_string(ship) + ", so no par");
            }
            // Every level gets an entry, even one with no par for some ship.
            out.pars.push_back(entry);
        }
    }
    return faults;
}
