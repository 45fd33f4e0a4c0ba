// SPDX-License-Identifier: GPL-3.0-or-later
#include "packs/goals_table.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "packs/pack_files.h"
#include "util/decimal_word.h"

// Reads, writes and queries the table of pack titles and par times, and rates finish times against
// it. goals_table loads the shipped file once into this shared state through goals_table_parse,
// and goals_table_format writes text in the same form. Callers take a par from par_of and pass it
// to medal_for, which knows the two special negative pars. Times are compared in hundredths of a
// second, in integers.
GoalsState goals;

namespace {

// A par above ten hours is no designer's figure but a fault in the table.
constexpr int PAR_SECONDS_MAX = 36000;

bool read_par_word(const std::string& word, int& out) {
    if (word == "-") {
        out = PAR_UNKNOWN;
        return true;
    }
    if (word == "x") {
        out = PAR_UNWINNABLE;
        return true;
    }
    return decimal_word(word, 1, PAR_SECONDS_MAX, out, DecimalSign::NONE);
}

// The unwinnable test has to come first: PAR_UNWINNABLE is below 1 too and would otherwise be
// written as "-".
std::string par_word(int seconds) {
    if (seconds == PAR_UNWINNABLE) return "x";
    if (seconds < 1) return "-";
    return std::to_string(seconds);
}

// Everything after the first two words of the line, without outer blanks.
std::string rest_after_two_words(const std::string& line) {
    size_t p = line.find_first_not_of(" \t");
    // Each pass steps over one word and the blanks behind it. In "title levels.lp THE STOLEN
    // SPHERES" p goes from 0 to 6 and then to 16, the T of THE. Blanks inside the rest are kept.
    for (int word = 0; word < 2 && p != std::string::npos; word++) {
        p = line.find_first_of(" \t", p);
        if (p != std::string::npos) p = line.find_first_not_of(" \t", p);
    }
    if (p == std::string::npos) return "";
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(p, end + 1 - p);
}

}  // namespace

std::string GoalsTable::title_of(const std::string& pack) const {
    for (const PackTitle& t : titles)
        if (t.pack == pack) return t.title;
    return "";
}

// A line of the pack itself wins wherever it stands, even when its par for the ship is unknown;
// another pack's line is used only after the whole list has been searched. A ship outside 0..2 is
// answered before it can index seconds.
int GoalsTable::par_of(const std::string& pack, const std::string& map, int ship) const {
    if (ship < 0 || ship >= GOALS_SHIPS) return PAR_UNKNOWN;
    const ParEntry* other = nullptr;
    for (const ParEntry& p : pars) {
        if (p.map != map) continue;
        if (p.pack == pack) return p.seconds[ship];
        if (other == nullptr) other = &p;
    }
    return other != nullptr ? other->seconds[ship] : PAR_UNKNOWN;
}

bool goals_table_parse(const std::string& text, GoalsTable& out, std::string& fault) {
    out = GoalsTable();
    // Lines gather in a separate table that is copied to out only at the end, so a fault on a late
    // line leaves out empty and not half filled.
    GoalsTable read;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        if (kind == "title") {
            PackTitle t;
            words >> t.pack;
            t.title = rest_after_two_words(line);
            if (t.pack.empty() || t.title.empty()) {
                fault = "line " + std::to_string(number) + ": expected 'title PACK TITLE'";
                return false;
            }
            read.titles.push_back(t);
        } else if (kind == "par") {
            ParEntry p;
            std::string ship_words[GOALS_SHIPS], extra;
            words >> p.pack >> p.map;
            bool ok = !p.map.empty();
            // Once ok is false the && chain reads no further words, so a missing ship or a bad
            // figure fails the line whatever follows. A surplus word fails it as well.
            for (int s = 0; s < GOALS_SHIPS; s++)
                ok = ok && (words >> ship_words[s]) && read_par_word(ship_words[s], p.seconds[s]);
            if (!ok || (words >> extra)) {
                fault = "line " + std::to_string(number) +
                        ": expected 'par PACK MAP S0 S1 S2' with seconds, - or x";
                return false;
            }
            read.pars.push_back(p);
        }
    }
    out = read;
    return true;
}

std::string goals_table_format(const GoalsTable& table) {
    std::string text =
        "# SPDX-License-Identifier: GPL-3.0-or-later\n"
        "# The shipped packs' titles and the par times of their levels, in seconds\n"
        "# for ships 0, 1 and 2 (- no par, x the ship cannot win the level).\n";
    for (const PackTitle& t : table.titles) text += "title " + t.pack + " " + t.title + "\n";
    for (const ParEntry& p : table.pars) {
        text += "par " + p.pack + " " + p.map;
        for (int s = 0; s < GOALS_SHIPS; s++) text += " " + par_word(p.seconds[s]);
        text += "\n";
    }
    return text;
}

int par_seconds_from_frames(int frames) {
    if (frames <= 0) return PAR_UNKNOWN;
    // Widened before the multiplication, as frames * 18 could overflow an int. For 1000 frames
    // this gives 1800 hundredths, and (9000 + 399) / 400 makes 23 seconds out of 22.5.
    long long hundredths = (long long)frames * 18 / 10;
    // hundredths x 1.25 / 100, rounded up: exact in integers.
    return (int)((hundredths * 5 + 399) / 400);
}

// With a par of 20 seconds, 1111 frames give 1999 hundredths and gold, 1112 give 2001 and silver,
// and 1668 give 3002, beyond the 3000 limit, and bronze. The division drops fractions of a
// hundredth in the player's favour. Zero frames count as a finish.
Medal medal_for(int best_frames, int par_seconds) {
    if (best_frames < 0 || par_seconds == PAR_UNWINNABLE) return MEDAL_NONE;
    if (par_seconds < 1) return MEDAL_BRONZE;
    long long hundredths = (long long)best_frames * 18 / 10;
    long long par = (long long)par_seconds * 100;
    if (hundredths <= par) return MEDAL_GOLD;
    // Both sides are doubled to test against one and a half times par without a fraction.
    if (hundredths * 2 <= par * 3) return MEDAL_SILVER;
    return MEDAL_BRONZE;
}

const char* medal_name(Medal medal) {
    switch (medal) {
        case MEDAL_GOLD: return "GOLD";
        case MEDAL_SILVER: return "SILVER";
        case MEDAL_BRONZE: return "BRONZE";
        case MEDAL_NONE: break;
    }
    return "";
}

const GoalsTable& goals_table() {
    if (goals.loaded) return goals.table;
    // Set before the read, so a missing or damaged file is tried once and its message is not
    // repeated on later calls. The table then stays empty.
    goals.loaded = true;
    std::string text;
    if (!read_file_bytes(GOALS_TABLE_PATH, text)) {
        // An older copy of the game's data has no table: no par, no titles.
        if (errno != ENOENT)
            std::fprintf(stderr, "vexorb: cannot read %s: %s\n", GOALS_TABLE_PATH, std::strerror(errno));
        return goals.table;
    }
    std::string fault;
    if (!goals_table_parse(text, goals.table, fault))
        std::fprintf(stderr, "vexorb: %s is damaged (%s); no par times are shown\n", GOALS_TABLE_PATH,
                     fault.c_str());
    return goals.table;
}
