// SPDX-License-Identifier: GPL-3.0-or-later
#include "packs/pack.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "packs/pack_codec.h"
#include "packs/pack_files.h"
#include "util/int_scan.h"
#include "util/regular_file.h"

PackTables pack_tables;

namespace {

struct PackLevel {
    std::string map_file;
    std::string name;
    std::string code;
    int fuel = 0;
};

// Packs written on Windows end their lines with CR LF; the title must come
// out the same as from a LF file, so the CR before each LF goes.
std::string drop_cr_before_lf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

// The rest of the line after the white space that follows the label word, up
// to PACK_TITLE_MAX bytes with its line end. The white space skipped may hold
// line ends, so an empty title takes the next line.
bool read_title(IntScanner& in, std::string& title) {
    if (in.at_end()) return false;
    const std::string& text = in.text();
    size_t start = in.position();
    size_t end = start;
    while (end < text.size() && end - start < (size_t)PACK_TITLE_MAX) {
        if (text[end++] == '\n') break;
    }
    title.assign(text, start, end - start);
    in.set_position(end);
    return true;
}

// Four lines per level: label and map file, label and title, label and code,
// label and fuel. The labels are never looked at.
bool read_level(IntScanner& in, PackLevel& level) {
    std::string label;
    return in.next_word(label, PACK_WORD_MAX) && in.next_word(level.map_file, PACK_WORD_MAX) &&
           in.next_word(label, PACK_WORD_MAX) && read_title(in, level.name) &&
           in.next_word(label, PACK_WORD_MAX) && in.next_word(level.code, PACK_WORD_MAX) &&
           in.next_word(label, PACK_WORD_MAX) && in.next(level.fuel);
}

// The complete levels of a pack text; empty when it holds none.
std::vector<PackLevel> read_pack_levels(const std::string& raw) {
    std::vector<PackLevel> levels;
    std::string text = drop_cr_before_lf(raw);
    IntScanner in(text);
    int announced = 0;
    if (!in.next(announced) || announced < 1) return levels;
    int wanted = announced < PACK_MAX_LEVELS ? announced : PACK_MAX_LEVELS;

    // A pack that ends early keeps the levels read in full before that point.
    PackLevel level;
    while ((int)levels.size() < wanted && read_level(in, level)) levels.push_back(level);
    return levels;
}

bool read_pack_text(const std::string& raw, const std::string& path) {
    std::vector<PackLevel> levels = read_pack_levels(raw);
    if (levels.empty()) return false;
    int complete = (int)levels.size();

    for (int i = 0; i < complete; i++) {
        level_map_file[i].swap(levels[i].map_file);
        level_name[i].swap(levels[i].name);
        level_code[i].swap(levels[i].code);
        int fuel = levels[i].fuel;
        if (fuel > PACK_FUEL_MAX)
            std::fprintf(stderr,
                         "vexorb: %s level %d (%s): fuel %d is more than a replay can hold; using %d\n",
                         path.c_str(), i + 1, level_map_file[i].c_str(), fuel, PACK_FUEL_MAX);
        level_fuel[i] = fuel < 0 ? 0 : fuel > PACK_FUEL_MAX ? PACK_FUEL_MAX : fuel;
    }
    level_count = complete;
    return true;
}

}  // namespace

bool pack_load() {
    std::string packed, path = std::string("maps/") + pack_file_name;
    if (!read_file_bytes(path, packed)) return false;
    return read_pack_text(pack_decode_bytes(packed), path);
}

bool pack_file_readable(const std::string& path) {
    std::string packed;
    return read_file_bytes(path, packed) && !read_pack_levels(pack_decode_bytes(packed)).empty();
}

std::string pack_file_problem(const std::string& path) {
    std::string packed;
    if (!read_file_bytes(path, packed)) return file_error_text(errno);
    return read_pack_levels(pack_decode_bytes(packed)).empty() ? "no complete level in it" : "";
}

bool pack_text_has_levels(const std::string& plain) { return !read_pack_levels(plain).empty(); }

int pack_text_fuel_too_high(const std::string& plain, int& fuel) {
    std::vector<PackLevel> levels = read_pack_levels(plain);
    for (size_t i = 0; i < levels.size(); i++) {
        if (levels[i].fuel > PACK_FUEL_MAX) {
            fuel = levels[i].fuel;
            return (int)i + 1;
        }
    }
    return 0;
}

std::vector<PackFileLevel> pack_file_levels(const std::string& path) {
    std::vector<PackFileLevel> out;
    std::string packed;
    if (!read_file_bytes(path, packed)) return out;
    for (PackLevel& level : read_pack_levels(pack_decode_bytes(packed))) {
        std::string title = level.name;
        while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
        out.push_back(PackFileLevel{level.map_file, title});
    }
    return out;
}

void pack_choose(const char* file_name) {
    std::strncpy(pack_file_name, file_name, PACK_NAME_SIZE - 1);
    pack_file_name[PACK_NAME_SIZE - 1] = '\0';
    level_count = -1;
}
