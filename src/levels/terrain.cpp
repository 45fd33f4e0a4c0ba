// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/terrain.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "gfx/tile.h"
#include "util/decimal_word.h"

// Turns the text of the terrain table into materials and entries, and answers lookups on them by
// linear search. terrain_read loads the file and hands its text to terrain_parse, which checks
// line by line and stops at the first bad one, with its number in error. Entries stay in file
// order, so the order of lines decides which variant comes first and which cell decoration
// returns.
bool TerrainVocabulary::has_material(const std::string& material) const {
    for (const std::string& m : materials)
        if (m == material) return true;
    return false;
}

std::vector<int> TerrainVocabulary::cells(const std::string& material, const std::string& role) const {
    std::vector<int> out;
    for (const TerrainEntry& e : entries)
        if (e.material == material && e.role == role) out.push_back(e.cell);
    return out;
}

int TerrainVocabulary::decoration(const std::string& role) const {
    for (const TerrainEntry& e : entries)
        if (e.role == role) return e.cell;
    return -1;
}

namespace {
// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold.
bool is_name(const std::string& w) {
    if (w.empty()) return false;
    for (char c : w)
        if (!(std::isalnum((unsigned char)c) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

// out is emptied first and filled as lines pass, so after a failure it can still hold the entries
// from before the bad line.
bool terrain_parse(const std::string& text, const std::string& file_name, TerrainVocabulary& out,
                   Diagnostic& error) {
    out = TerrainVocabulary();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& message) {
        error = Diagnostic{file_name, number, 0, message};
        return false;
    };
    while (std::getline(lines, line)) {
        number++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string cell_word, material, role, extra;
        words >> cell_word;
        // Empty lines, and the art's own lines about how a set is drawn.
        if (cell_word.empty() || cell_word == "set") continue;
        words >> material >> role;
        if (role.empty()) return fail("expected 'CELL MATERIAL ROLE'");
        if (words >> extra) return fail("unexpected '" + extra + "' after the role");
        long long cell;
        // The full long long range is allowed here so that a number such as -1 reaches the next
        // test and gets the message about the sheet's bounds. That test also makes the later casts
        // to int lossless.
        if (!decimal_word(cell_word, LLONG_MIN, LLONG_MAX, cell)) return fail("'" + cell_word + "' is not a cell number");
        if (cell < 0 || cell >= TILE_COUNT)
            return fail("cell " + cell_word + " is outside the sheet (0.." +
                        std::to_string(TILE_COUNT - 1) + ")");
        if (tile_creates_object((int)cell))
            return fail("cell " + cell_word + " makes the game create an object; it cannot be terrain");
        if (!is_name(material) || !is_name(role))
            return fail("material and role are words of letters, digits, '_' and '-'");
        if (!out.has_material(material)) out.materials.push_back(material);
        out.entries.push_back(TerrainEntry{(int)cell, material, role});
    }
    if (out.entries.empty()) {
        error = Diagnostic{file_name, 0, 0, "the terrain vocabulary names no cells"};
        return false;
    }
    return true;
}

bool terrain_read(const std::string& path, TerrainVocabulary& out, Diagnostic& error) {
    std::string text;
    if (!source_file_read(path, text, error)) return false;
    return terrain_parse(text, path, out, error);
}
