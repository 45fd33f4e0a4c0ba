// SPDX-License-Identifier: GPL-3.0-or-later
// The level source people write: a small header, then an ASCII picture of
// the cave with one character per cell. docs/levels.md describes the form.
//
//     # comment lines start with '#'
//     background 0
//     legend d door closed link ball
//     legend a switch floor
//     tank 12 30 hunter
//     intended tight 9 4 the neck is the door's width
//     map
//     ########....########
//     #..................#
//     ...
//
// The legend gives the picture's characters their meaning; a built-in
// legend covers air, rock, slopes, the ball stand, weapons, the fuel
// station and tanks, and a source may redefine any character.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "levels/diagnostic.h"
#include "levels/warning_marks.h"

enum CellKind {
    CELL_AIR,
    CELL_ROCK,
    CELL_SLOPE,
    CELL_BALL,
    CELL_CANNON,
    CELL_FAST_CANNON,
    CELL_TURRET,
    CELL_SMART_TURRET,
    CELL_DOOR,
    CELL_SWITCH,
    CELL_FUEL,
    CELL_TANK,
    CELL_DECOR,
    CELL_TILE
};

// Facings of weapons (the way the barrel points) and the mountings of
// turrets and switches use the game's direction order.
enum Facing { FACING_UP = 0, FACING_DOWN = 1, FACING_RIGHT = 2, FACING_LEFT = 3 };

struct LegendEntry {
    char symbol = 0;
    CellKind kind = CELL_AIR;
    std::string material;  // rock: empty means the vocabulary's first material
    std::string decor;     // decoration: its role in the vocabulary
    int facing = 0;        // weapons, turrets and switches (Facing)
    int variant = 0;       // cannon look 0..2, switch colour 0..2, tank type 0..3
    int tile = -1;         // a raw tile
    int opening = 0;       // door: 0 closed .. 14 open
    char link = 0;         // door: the symbol of its switch, 0 = taking the ball
    int line = 0;          // the legend line in the source, 0 = built in
};

struct SourceTank {
    int column = 0;  // pivot column: the hull covers column - 1 and column
    int row = 0;     // picture row of the hull, 0 = the first picture line
    int type = 0;
    int line = 0;
    int column_at = 0;  // text column of the entry, for messages
};

struct MapSource {
    std::string file;
    int background = -1;
    int background_line = 0;
    std::map<char, LegendEntry> legend;
    std::vector<SourceTank> tanks;
    std::vector<WarningMark> intended;  // "intended KIND COLUMN ROW REASON" lines
    std::vector<std::string> picture;
    int picture_line = 0;  // source line of the picture's first row
};

// The built-in legend, in the same form as a source's legend lines.
const char* default_legend_text();

bool map_source_parse(const std::string& text, const std::string& file_name, MapSource& out,
                      Diagnostic& error);
bool map_source_read(const std::string& path, MapSource& out, Diagnostic& error);
