// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/music_table.h"
#include "util/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "util/regular_file.h"

// Decides which piece a level plays and remembers the answer. The first call of music_piece_of_map
// loads the table; after that a map's own row wins, then an earlier decision, and only then is the
// map file read and its cells counted. All of it lives in music_table until music_table_reset
// empties it, after which the next lookup reads the table again.
MusicTable music_table;

namespace {
// Cells of the terrain sheet a table may name.
constexpr int CELL_COUNT = 500;
}  // namespace

bool music_table_parse(const std::string& text, MusicTable& table, std::string& error) {
    // Both lookups start empty and are emptied again on a fault, so a bad line never leaves half a
    // table.
    table.map_piece.clear();
    table.cell_piece.assign(CELL_COUNT, std::string());
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind, name, piece, extra;
        if (!(words >> kind)) continue;
        // A row has exactly three words. A cell number is held to three digits before stoi sees
        // it, so the conversion cannot overflow: 499 is accepted, 500 is a fault.
        bool ok = (words >> name >> piece) && !(words >> extra);
        if (ok && kind == "map") {
            table.map_piece[name] = piece;
        } else if (ok && kind == "cell" && name.size() <= 3 &&
                   name.find_first_not_of("0123456789") == std::string::npos &&
                   std::stoi(name) < CELL_COUNT) {
            table.cell_piece[(size_t)std::stoi(name)] = piece;
        } else {
            error = "line " + std::to_string(number) + " is not 'map FILE PIECE' or 'cell N PIECE'";
            table.map_piece.clear();
            table.cell_piece.assign(CELL_COUNT, std::string());
            return false;
        }
    }
    return true;
}

namespace {

void load_table(bool report_faults) {
    // Set before reading, so a table that fails is not read again for each map.
    music_table.loaded = true;
    std::string text, error;
    // Through the plain-file helper: a FIFO of the name cannot hold the game up.
    if (!read_regular_file(MUSIC_TABLE_PATH, text, 65536))
        error = errno == EFBIG ? "far too long for a table" : file_error_text(errno);
    else
        music_table_parse(text, music_table, error);
    if (!error.empty() && report_faults)
        std::fprintf(stderr, "vexorb: cannot read %s (%s); every level plays the title theme\n",
                     MUSIC_TABLE_PATH, error.c_str());
    // Parsing sizes this list even when it fails, so it is empty here only when the file could not
    // be read.
    if (music_table.cell_piece.empty()) music_table.cell_piece.assign(CELL_COUNT, std::string());
}

// The cells of a map file ("W H", then W x H numbers, cell n stored as
// n + 1); empty when the file is not one.
std::vector<int> map_cells(const std::string& map_file) {
    std::vector<int> cells;
    std::string text;
    if (map_file.empty() || map_file.find('/') != std::string::npos) return cells;
    if (!read_regular_file("maps/" + map_file, text, 16 << 20)) return cells;
    std::istringstream file(text);
    long w = 0, h = 0;
    // The sides are limited before they are multiplied, so the product cannot overflow. 1024 x
    // 1024 is the largest square let through.
    if (!(file >> w >> h) || w <= 0 || h <= 0 || w > 4096 || h > 4096 || w * h > 1 << 20) return cells;
    cells.reserve((size_t)(w * h));
    long v = 0;
    // Reading stops at the first thing that is not a number, and a short file gives the cells read
    // so far. A stored 1 becomes cell 0, 500 becomes 499, and 0 or 501 becomes -1.
    for (long i = 0; i < w * h && file >> v; i++)
        cells.push_back(v >= 1 && v <= CELL_COUNT ? (int)(v - 1) : -1);
    return cells;
}

}  // namespace

std::string music_piece_of_cells(const int* grid, int cells) {
    std::map<std::string, int> count;
    for (int i = 0; i < cells; i++) {
        const int c = grid[i];
        if (c < 0 || c >= CELL_COUNT) continue;
        if ((size_t)c >= music_table.cell_piece.size()) continue;
        const std::string& piece = music_table.cell_piece[(size_t)c];
        if (!piece.empty()) count[piece]++;
    }
    std::string best = TITLE_PIECE;
    int most = 0;
    for (const auto& p : count)  // in name order, so a tie always goes the same way
        if (p.second > most) {
            // Only a larger count replaces the best, so with 40 cells each "inner" stays ahead of
            // "outer".
            best = p.first;
            most = p.second;
        }
    return best;
}

std::string music_piece_of_map(const std::string& map_file, bool report_faults) {
    if (!music_table.loaded) load_table(report_faults);
    const auto known = music_table.map_piece.find(map_file);
    if (known != music_table.map_piece.end()) return known->second;
    const auto chosen = music_table.chosen.find(map_file);
    if (chosen != music_table.chosen.end()) return chosen->second;
    const std::vector<int> cells = map_cells(map_file);
    const std::string piece = music_piece_of_cells(cells.data(), (int)cells.size());
    // The title theme chosen for an unreadable map is kept too, so that file is not tried again.
    music_table.chosen[map_file] = piece;
    return piece;
}

void music_table_reset() { music_table = MusicTable{}; }
