// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the plain text of a level pack before it is scrambled: the form
// the game reads (a count, then four labelled lines per level), codes the
// code-entry screen can type, titles the font can show, fuel a replay can
// store, and map files that exist.
//
//     2
//     # the first world: catching the ball, then guns
//     map first.map
//     title FIRST LIGHT
//     code dawn1
//     fuel 40
//     unwinnable-with 2 # too little thrust for the shaft
//     ...
//
// Lines starting with '#' are comments (what each level teaches). An
// "unwinnable-with SHIP # reason" line after a level's four lines says
// that ship cannot win it, so the level needs no recorded win with it. The
// game never sees these lines: the pack encoder leaves them out. Nor does it
// see "par SHIP M:SS" lines, placed the same way: the designer's par time of
// the level for that ship, in place of the one worked out from its proof.
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"
#include "packs/pack_codec.h"  // PACK_UNWINNABLE, pack_source_game_text

struct PackUnwinnable {
    int ship = 0;
    std::string reason;
    int line = 0;
};

struct PackLevel {
    std::string map_file;
    std::string title;
    std::string code;
    int fuel = 0;
    int line = 0;  // line of the level's "map" line
    std::vector<PackUnwinnable> unwinnable;
    int par_seconds[3] = {-1, -1, -1};  // set by "par" lines; -1: from the proof
};

constexpr int PACK_TITLE_WIDTH = 48;  // characters that fit the screen's width
constexpr int PACK_CODE_LENGTH = 6;   // what the code entry takes
constexpr int PACK_FUEL_LIMIT = 255;  // replays keep the fuel in one byte

// Reads and checks a pack text. maps_dir, when not empty, is where every
// named map file must exist. Returns every fault found.
std::vector<Diagnostic> pack_source_check(const std::string& text, const std::string& file_name,
                                          const std::string& maps_dir, std::vector<PackLevel>& levels);
