// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/pack_source.h"

#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

#include "util/decimal_word.h"
#include "world/map.h"

namespace {

// Checks a level pack's text and fills in the list of its levels, gathering faults as it goes
// instead of stopping at the first. Lines are first sorted into three groups: the count and level
// lines, the unwinnable-with notes and the pars. Level lines are then read in blocks of four, and
// last the notes and pars are attached to levels by the number of level lines that came before
// them. Faults are therefore reported in the order of these steps, not always in line order.
bool regular_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "label value": the value is the rest of the line after the label and the
// white space that follows it.
bool split_label(const std::string& text, std::string& label, std::string& value) {
    // Blank text returns false and leaves label and value as they were. "title FIRST LIGHT" gives
    // "title" and "FIRST LIGHT"; white space at the end stays in the value.
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    size_t end = text.find_first_of(" \t", start);
    label = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    value.clear();
    if (end == std::string::npos) return true;
    size_t v = text.find_first_not_of(" \t", end);
    if (v != std::string::npos) value = text.substr(v);
    return true;
}

bool plain_decimal(const std::string& s, int& out) {
    // A leading 0 would make the game read the number as octal.
    if (s.size() > 1 && s[0] == '0') return false;
    // The upper limit fits a 32-bit int; callers apply their own tighter ranges.
    return decimal_word(s, 0, 999999999, out, DecimalSign::NONE);
}

// "unwinnable-with SHIP # reason": a ship 0, 1 or 2 and a reason given.
bool read_unwinnable(const TextLine& line, PackUnwinnable& out, std::string& fault) {
    size_t hash = line.text.find('#');
    std::string head = line.text.substr(0, hash);
    std::string label, ship;
    split_label(head, label, ship);
    // Cutting at '#' leaves the blank before it, so "2 " becomes "2". With no ship at all,
    // find_last_not_of gives npos, npos + 1 wraps to 0 and ship stays empty, which the size test
    // below refuses.
    ship = ship.substr(0, ship.find_last_not_of(" \t") + 1);
    out.line = line.number;
    if (ship.size() != 1 || ship[0] < '0' || ship[0] > '2') {
        fault = "expected 'unwinnable-with SHIP # reason' with a ship 0, 1 or 2, not '" + ship + "'";
        return false;
    }
    out.ship = ship[0] - '0';
    if (hash != std::string::npos) {
        // The reason starts at the first character after the '#' that is not blank; a '#' with
        // nothing after it leaves the reason empty and is refused like a missing one.
        size_t r = line.text.find_first_not_of(" \t", hash + 1);
        if (r != std::string::npos) out.reason = line.text.substr(r);
    }
    if (out.reason.empty()) {
        fault = "say why ship " + ship + " cannot win the level: 'unwinnable-with " + ship + " # reason'";
        return false;
    }
    return true;
}

// "par SHIP M:SS": a ship 0, 1 or 2 and a time of at least a second.
bool read_par(const TextLine& line, PackUnwinnable& out, int& seconds, std::string& fault) {
    // Unlike in an unwinnable-with line, text after '#' is dropped here and out.reason stays
    // empty; out only carries the ship and the line number.
    std::string label, value;
    split_label(line.text.substr(0, line.text.find('#')), label, value);
    std::istringstream words(value);
    std::string ship, time, extra;
    words >> ship >> time;
    out.line = line.number;
    size_t colon = time.find(':');
    int minutes = 0, secs = 0;
    // The tests rely on their order: the colon must be found before its position is used. A size
    // of colon + 3 demands exactly two characters of seconds, so "1:30" (colon 1, size 4) gives 90
    // seconds while "1:5" is refused, as are 0:00 and a third word.
    bool ok = ship.size() == 1 && ship[0] >= '0' && ship[0] <= '2' && !(words >> extra) &&
              colon != std::string::npos && time.size() == colon + 3 &&
              decimal_word(time.substr(0, colon), 0, 599, minutes, DecimalSign::NONE) &&
              decimal_word(time.substr(colon + 1), 0, 59, secs, DecimalSign::NONE) && minutes * 60 + secs > 0;
    if (!ok) {
        fault = "expected 'par SHIP M:SS' with a ship 0, 1 or 2 and a time of a second or more, not '" +
                value + "'";
        return false;
    }
    out.ship = ship[0] - '0';
    seconds = minutes * 60 + secs;
    return true;
}

}  // namespace

std::vector<Diagnostic> pack_source_check(const std::string& text, const std::string& file_name,
                                          const std::string& maps_dir, std::vector<PackLevel>& levels) {
    std::vector<Diagnostic> problems;
    levels.clear();
    auto report = [&](int line, const std::string& message) {
        problems.push_back(Diagnostic{file_name, line, 0, message});
    };
    // Holds only the count and the level lines, so that a line's index tells its level and label
    // however many comments, notes or pars stand between.
    std::vector<TextLine> lines;
    // Each unwinnable-with line, with the number of level lines before it;
    // par lines the same, with their seconds.
    std::vector<std::pair<size_t, PackUnwinnable>> notes;
    std::vector<std::pair<size_t, std::pair<PackUnwinnable, int>>> pars;
    for (TextLine& line : text_lines(text)) {
        if (line.text.find_first_not_of(" \t") == std::string::npos || pack_comment_line(line.text)) continue;
        PackUnwinnable note;
        std::string fault;
        if (pack_par_line(line.text)) {
            int seconds = 0;
            if (read_par(line, note, seconds, fault))
                pars.push_back({lines.size(), {note, seconds}});
            else
                report(line.number, fault);
            continue;
        }
        if (!pack_unwinnable_line(line.text)) {
            lines.push_back(std::move(line));
            continue;
        }
        if (read_unwinnable(line, note, fault))
            notes.emplace_back(lines.size(), note);
        else
            report(line.number, fault);
    }
    if (lines.empty()) {
        report(0, "the pack is empty: it starts with the number of levels");
        return problems;
    }
    int count = 0;
    std::string count_text = lines[0].text.substr(lines[0].text.find_first_not_of(" \t"));
    if (!plain_decimal(count_text, count) || count < 1 || count > 64) {
        report(lines[0].number, "the first line is the number of levels, 1..64, not '" + count_text + "'");
        return problems;
    }
    // lines is not empty here, so the subtraction cannot wrap. Nine lines are the count and two
    // blocks.
    size_t blocks = (lines.size() - 1) / 4;
    if ((lines.size() - 1) % 4 != 0 || (int)blocks != count) {
        report(lines[0].number, "the pack announces " + std::to_string(count) + " levels but holds " +
                                    std::to_string(lines.size() - 1) +
                                    " level lines (four per level: map, title, code, fuel)");
        // With whole blocks a wrong count still lets the levels be checked; otherwise the labels
        // could not be matched to their places, and checking ends.
        if ((lines.size() - 1) % 4 != 0) return problems;
    }
    std::set<std::string> codes;
    const char* labels[4] = {"map", "title", "code", "fuel"};
    for (size_t b = 0; b < blocks; b++) {
        PackLevel level;
        std::string values[4];
        bool complete = true;
        for (int k = 0; k < 4; k++) {
            // Index 0 is the count, so the code line (k = 2) of the second level (b = 1) is
            // lines[7].
            const TextLine& l = lines[1 + b * 4 + k];
            std::string label;
            split_label(l.text, label, values[k]);
            if (label != labels[k]) {
                report(l.number, std::string("expected the '") + labels[k] + "' line of level " +
                                     std::to_string(b + 1) + ", found '" + label + "'");
                complete = false;
            } else if (values[k].empty()) {
                report(l.number, std::string("missing value after '") + labels[k] + "'");
                complete = false;
            }
        }
        // Without all four labels and values the level is left out of levels and its values are
        // not checked further.
        if (!complete) continue;
        int at = lines[1 + b * 4].number;
        level.line = at;
        level.map_file = values[0];
        // The disk is consulted only for a name that passed the first test, and not at all when
        // maps_dir is empty.
        if (!map_name_is_safe(level.map_file.c_str()) ||
            level.map_file.find_first_of(" \t") != std::string::npos)
            report(at, "the map file '" + level.map_file + "' must be a bare file name inside maps/");
        else if (!maps_dir.empty() && !regular_file(maps_dir + "/" + level.map_file))
            report(at, "the map file '" + level.map_file + "' is not in " + maps_dir);

        level.title = values[1];
        int title_line = lines[2 + b * 4].number;
        if ((int)level.title.size() > PACK_TITLE_WIDTH)
            report(title_line, "the title has " + std::to_string(level.title.size()) +
                                   " characters; at most " + std::to_string(PACK_TITLE_WIDTH) + " fit the screen");
        // One character fault is reported per title. Bytes above 127 are refused whether char is
        // signed (below ' ') or unsigned (above '~').
        for (char c : level.title) {
            if (c >= 'a' && c <= 'z') {
                report(title_line, "titles are written in capitals");
                break;
            }
            if (c < ' ' || c > '~') {
                report(title_line, "the title holds a character the font cannot show");
                break;
            }
        }

        level.code = values[2];
        int code_line = lines[3 + b * 4].number;
        bool code_ok = !level.code.empty() && (int)level.code.size() <= PACK_CODE_LENGTH;
        for (char c : level.code) code_ok = code_ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
        // Only a code that can be typed enters the set, so a malformed one is reported for its
        // form and not also as a repeat.
        if (!code_ok)
            report(code_line, "the code '" + level.code + "' cannot be typed: 1 to " +
                                  std::to_string(PACK_CODE_LENGTH) + " lower-case letters and digits");
        else if (!codes.insert(level.code).second)
            report(code_line, "the code '" + level.code + "' is used by an earlier level");

        int fuel_line = lines[4 + b * 4].number;
        if (!plain_decimal(values[3], level.fuel) || level.fuel > PACK_FUEL_LIMIT)
            report(fuel_line, "the fuel is a number 0.." + std::to_string(PACK_FUEL_LIMIT) +
                                  " without leading zeros (replays keep it in one byte), not '" +
                                  values[3] + "'");
        // A level is added even when its values were reported, so a filled list does not mean the
        // pack passed; the returned problems tell that.
        levels.push_back(level);
    }
    for (const auto& [before, note] : notes) {
        // Four lines per level after the count: the note belongs to the
        // level whose lines all come before it.
        size_t level = before < 5 ? 0 : (before - 1) / 4;
        // After the first level before is 5 and level is 1; after the second, 9 and 2. The test
        // for less than 5 comes first because a note ahead of the count has before 0, where before
        // - 1 would wrap, and one right after the count has 1, which the remainder would let
        // through. The last test keeps the index inside levels.
        if (before < 5 || (before - 1) % 4 != 0 || level > levels.size()) {
            report(note.line, "an unwinnable-with line comes after the four lines of a level");
            continue;
        }
        std::vector<PackUnwinnable>& list = levels[level - 1].unwinnable;
        bool repeated = false;
        for (const PackUnwinnable& n : list) repeated = repeated || n.ship == note.ship;
        if (repeated)
            report(note.line, "ship " + std::to_string(note.ship) + " is already declared unwinnable for " +
                                  levels[level - 1].map_file);
        else
            list.push_back(note);
    }
    for (const auto& [before, par] : pars) {
        const PackUnwinnable& note = par.first;
        size_t level = before < 5 ? 0 : (before - 1) / 4;
        if (before < 5 || (before - 1) % 4 != 0 || level > levels.size()) {
            report(note.line, "a par line comes after the four lines of a level");
            continue;
        }
        // read_par admits only ships 0 to 2, which keeps the index in the array, and times of at
        // least 1, so -1 can only mean that no par was set. The first par for a ship is kept.
        int& seconds = levels[level - 1].par_seconds[note.ship];
        if (seconds != -1)
            report(note.line, "ship " + std::to_string(note.ship) + " already has a par for " +
                                  levels[level - 1].map_file);
        else
            seconds = par.second;
    }
    return problems;
}
