// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/progress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "packs/pack.h"
#include "packs/pack_files.h"
#include "replay/best_time.h"
#include "replay/replay_file.h"
#include "shell/config.h"
#include "util/dir_list.h"
#include "util/file_replace.h"

// Keeps which levels have been reached or done for each pack, map and ship, and answers whether a
// level may be started. The table is read from disk on first use through progress_table; when the
// file is missing, damaged or unreadable it is seeded from the stored best times instead. Marks
// only ever go up, and a change is saved at once by rewriting the whole file, unless hold_writes
// keeps this run's progress in memory. The public functions take a level index from 0 in the
// loaded pack and check it with level_known before they use the pack's arrays.
ProgressState progress;

namespace {

// Three packs of 64 levels and three ships fill a few hundred kilobytes.
constexpr size_t MAX_FILE_BYTES = 1 << 20;
// The loops and range checks here use it, but progress_parse tests for '0' to '2' by itself; the
// two must agree.
constexpr int SHIPS = 3;

// The parameter is unsigned so that bytes from 0x80 up count as plain and are written as they are.
// '%' is not plain because it starts an escape.
bool plain_byte(unsigned char c) { return c > ' ' && c != '%' && c != 0x7f; }

// Keeps a name with blanks a single word in the file. A space, 0x20, has the halves 2 and 0 and
// becomes "%20"; a '%' becomes "%25".
std::string escape(const std::string& name) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (plain_byte(c)) {
            out += (char)c;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// False when a '%' is not followed by two hex digits, as in "%2"; out then holds only the part
// read so far.
bool unescape(const std::string& word, std::string& out) {
    out.clear();
    for (size_t i = 0; i < word.size(); i++) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        if (i + 2 >= word.size() || hex_value(word[i + 1]) < 0 || hex_value(word[i + 2]) < 0) return false;
        out += (char)(hex_value(word[i + 1]) * 16 + hex_value(word[i + 2]));
        // Skips the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    return true;
}

// Any mark but done gives "reached", so MARK_NONE has to be filtered out first, as progress_format
// does.
const char* mark_word(LevelMark mark) { return mark == MARK_DONE ? "done" : "reached"; }

// A failure is reported once and then kept quiet until a save succeeds, so repeated marks do not
// fill stderr with the same line.
void save() {
    if (progress.hold_writes) return;
    std::string text = progress_format(progress.table);
    std::string failed;
    bool saved = replace_file_stream(
        progress_path(), [&](FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); },
        "w", &failed);
    if (saved) {
        progress.write_failed = false;
    } else if (!progress.write_failed) {
        progress.write_failed = true;
        std::fprintf(stderr, "vexorb: cannot write %s: %s\n", failed.c_str(), std::strerror(errno));
    }
}

void load() {
    // Set before anything can fail, so the file is tried only once per run and a later call does
    // not wipe the marks made since.
    progress.loaded = true;
    progress.table = ProgressTable();
    std::string path = progress_path();
    std::string text;
    if (read_file_bytes(path, text)) {
        std::string fault;
        if (progress_parse(text, progress.table, fault)) return;
        std::string kept = path + ".damaged";
        bool moved = std::rename(path.c_str(), kept.c_str()) == 0;
        std::fprintf(stderr,
                     "vexorb: %s is damaged (%s); %s, and the progress is taken from the best times\n",
                     path.c_str(), fault.c_str(),
                     moved ? ("kept it as " + kept).c_str() : "it could not be kept aside");
        // What could not be kept aside is not written over: this run's
        // progress then stays in memory.
        progress.hold_writes = !moved;
    } else if (errno != ENOENT) {
        std::fprintf(stderr, "vexorb: cannot read %s: %s; the progress of this run is not kept\n",
                     path.c_str(), std::strerror(errno));
        progress.hold_writes = true;
    }
    // Reached when there was no usable file. The save then writes the seeded table, unless
    // hold_writes was set above.
    progress_seed_from_best_times(progress.table);
    save();
}

bool level_known(int level) { return level >= 0 && level < level_count && level < PACK_MAX_LEVELS; }

}  // namespace

// Looks up with find, since indexing the map would add an entry for each level asked about.
LevelMark ProgressTable::get(const std::string& pack, const std::string& map, int ship) const {
    auto found = marks.find(std::make_tuple(pack, map, ship));
    return found == marks.end() ? MARK_NONE : found->second;
}

// True only when the table changed, which is what callers use to decide on a save. The comparison
// needs the marks to rank none, reached, done: a done level marked reached again stays done and
// gives false.
bool ProgressTable::raise(const std::string& pack, const std::string& map, int ship, LevelMark mark) {
    if (ship < 0 || ship >= SHIPS || mark == MARK_NONE || pack.empty() || map.empty()) return false;
    LevelMark& held = marks[std::make_tuple(pack, map, ship)];
    if (held >= mark) return false;
    held = mark;
    return true;
}

bool progress_parse(const std::string& text, ProgressTable& out, std::string& fault) {
    // Emptied first, and filled only at the end, so a faulty file leaves no half-read marks
    // behind.
    out = ProgressTable();
    if (text.size() > MAX_FILE_BYTES) {
        fault = "larger than a megabyte";
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        fault = "it holds a NUL byte";
        return false;
    }
    ProgressTable read;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::istringstream words(line);
        std::string pack, map, ship, mark, extra;
        // Only lines of exactly four words are looked at. The heading that progress_format writes
        // has more, so it is passed over here without a rule for '#'.
        if (!(words >> pack >> map >> ship >> mark) || (words >> extra)) continue;
        if (mark != "reached" && mark != "done") continue;
        std::string name;
        if (ship.size() != 1 || ship[0] < '0' || ship[0] > '2' || !unescape(pack, name)) {
            fault = "line " + std::to_string(number) + ": expected 'PACK MAP SHIP " + mark +
                    "' with a ship 0, 1 or 2";
            return false;
        }
        // When a key appears on several lines the highest mark wins, whatever their order.
        read.raise(name, map, ship[0] - '0', mark == "done" ? MARK_DONE : MARK_REACHED);
    }
    out = read;
    return true;
}

std::string progress_format(const ProgressTable& table) {
    std::string text = "# Levels reached and done, per pack, map and ship\n";
    for (const auto& [key, mark] : table.marks) {
        if (mark == MARK_NONE) continue;
        text += escape(std::get<0>(key)) + " " + std::get<1>(key) + " " + std::to_string(std::get<2>(key)) +
                " " + mark_word(mark) + "\n";
    }
    return text;
}

// Puts the file in the folder of the config file: "conf/a.cfg" gives "conf/progress.cfg". A path
// with no slash gives plain "progress.cfg" in the current folder.
std::string progress_path() {
    std::string cfg = config_path;
    size_t slash = cfg.rfind('/');
    return (slash == std::string::npos ? std::string() : cfg.substr(0, slash + 1)) + "progress.cfg";
}

int level_best_frames(const std::string& pack, int level, const std::string& map, int ship) {
    std::string path = best_replay_path(pack.c_str(), level, ship);
    if (path.empty()) return -1;
    int read_ship = -1, frames = 0;
    char map_name[REPLAY_MAP_NAME_SIZE] = {};
    // Result 2 is a completed level; a missing or unreadable file gives -1 here as well.
    if (read_replay_info(path.c_str(), read_ship, frames, map_name) != 2) return -1;
    return map == map_name && read_ship == ship ? frames : -1;
}

// Goes through every pack in maps/, not just the loaded one, and takes each level's map from the
// pack file. A best time proves only that a level was done, so levels merely reached get no mark
// from here.
void progress_seed_from_best_times(ProgressTable& table) {
    for (const std::string& pack : dir_list("maps", ".lp")) {
        std::vector<PackFileLevel> levels = pack_file_levels("maps/" + pack);
        for (size_t i = 0; i < levels.size(); i++)
            for (int ship = 0; ship < SHIPS; ship++)
                if (level_best_frames(pack, (int)i, levels[i].map_file, ship) >= 0)
                    table.raise(pack, levels[i].map_file, ship, MARK_DONE);
    }
}

const ProgressTable& progress_table() {
    if (!progress.loaded) load();
    return progress.table;
}

LevelMark level_mark(int level, int ship) {
    if (!level_known(level)) return MARK_NONE;
    return progress_table().get(pack_file_name, level_map_file[level], ship);
}

void progress_mark(int level, int ship, LevelMark mark) {
    if (!level_known(level)) return;
    // Called for its loading alone. Without it a mark made before the first load would be lost,
    // because load starts from an empty table.
    progress_table();
    if (progress.table.raise(pack_file_name, level_map_file[level], ship, mark)) save();
}

void progress_mark_reached_by_code(int level) {
    if (!level_known(level)) return;
    progress_table();
    bool changed = false;
    // raise stands left of the || so that it runs for each ship; the other way round, the first
    // change would skip the ships after it. One save then covers them all.
    for (int ship = 0; ship < SHIPS; ship++)
        changed = progress.table.raise(pack_file_name, level_map_file[level], ship, MARK_REACHED) || changed;
    if (changed) save();
}

bool level_startable(int level, int ship) {
    if (!level_known(level)) return false;
    // The first level needs no mark, so a new player can begin; later ones need at least "reached"
    // with this same ship.
    return level == 0 || level_mark(level, ship) != MARK_NONE;
}
