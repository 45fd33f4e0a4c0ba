// Checking the plain text of a level pack before it is scrambled: the form
// the game reads (a count, then four labelled lines per level), codes the
// code-entry screen can type, titles the font can show, fuel a replay can
// store, and map files that exist.
//
//     2
//     map first.map
//     title FIRST LIGHT
//     code dawn1
//     fuel 40
//     ...
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"

struct PackLevel {
    std::string map_file;
    std::string title;
    std::string code;
    int fuel = 0;
    int line = 0;  // line of the level's "map" line
};

constexpr int PACK_TITLE_WIDTH = 48;  // characters that fit the screen's width
constexpr int PACK_CODE_LENGTH = 6;   // what the code entry takes
constexpr int PACK_FUEL_LIMIT = 255;  // replays keep the fuel in one byte

// Reads and checks a pack text. maps_dir, when not empty, is where every
// named map file must exist. Returns every fault found.
std::vector<Diagnostic> pack_source_check(const std::string& text, const std::string& file_name,
                                          const std::string& maps_dir, std::vector<PackLevel>& levels);
