// SPDX-License-Identifier: GPL-3.0-or-later
// Which piece of music a level plays: "music/pieces.txt", made by the build
// from data/music/pieces.txt. A shipped map plays the piece its row names;
// any other map the piece of the rock set most of its cells belong to.
#pragma once

#include <map>
#include <string>
#include <vector>

struct MusicTable {
    bool loaded = false;                           // read (or tried) once
    std::map<std::string, std::string> map_piece;  // map file -> piece
    std::vector<std::string> cell_piece;           // terrain cell -> piece, "" none
    std::map<std::string, std::string> chosen;     // maps already decided
};
extern MusicTable music_table;

constexpr const char* MUSIC_TABLE_PATH = "music/pieces.txt";
constexpr const char* TITLE_PIECE = "title";

// Reads the table's text ("map FILE PIECE" and "cell N PIECE" lines; "#"
// comments). False, with the line and the reason, on anything else.
bool music_table_parse(const std::string& text, MusicTable& table, std::string& error);

// The piece of the rock most of these cells (terrain cell numbers, -1
// empty) belong to; the title theme when none is of a set in the table.
std::string music_piece_of_cells(const int* grid, int cells);

// The piece of a map file of "maps/": its row in the table, else the piece
// of its rock (the file is read once). The title theme for a map that
// cannot be read, and for every map while the table cannot be read
// (reported once on stderr when report_faults).
std::string music_piece_of_map(const std::string& map_file, bool report_faults);

void music_table_reset();
