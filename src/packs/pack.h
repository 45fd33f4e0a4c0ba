// SPDX-License-Identifier: GPL-3.0-or-later
// The level pack in use: the file "maps/" + pack_file_name and the level
// tables read from it.
#pragma once

#include <string>
#include <vector>

constexpr int PACK_MAX_LEVELS = 64;
constexpr int PACK_NAME_SIZE = 256;  // pack_file_name, terminator included
constexpr int PACK_WORD_MAX = 255;   // longest word; the rest of a longer one is the next word
constexpr int PACK_TITLE_MAX = 127;  // longest title, line end included
// A replay keeps the starting fuel in one byte, so a level asking for more
// is loaded with this much (and says so on stderr).
constexpr int PACK_FUEL_MAX = 255;

struct PackTables {
    char pack_file_name[PACK_NAME_SIZE] = "vexorb.lp";
    int level_count = -1;  // -1: no pack loaded; screen_cycle loads one then
    std::string level_map_file[PACK_MAX_LEVELS];
    // The title keeps its line end: "FIRST CONTACT\n" is what the intro centres.
    std::string level_name[PACK_MAX_LEVELS];
    std::string level_code[PACK_MAX_LEVELS];
    int level_fuel[PACK_MAX_LEVELS] = {};
};
extern PackTables pack_tables;

// The names the play rules use.
inline char (&pack_file_name)[PACK_NAME_SIZE] = pack_tables.pack_file_name;
inline int& level_count = pack_tables.level_count;
inline std::string (&level_map_file)[PACK_MAX_LEVELS] = pack_tables.level_map_file;
inline std::string (&level_name)[PACK_MAX_LEVELS] = pack_tables.level_name;
inline std::string (&level_code)[PACK_MAX_LEVELS] = pack_tables.level_code;
inline int (&level_fuel)[PACK_MAX_LEVELS] = pack_tables.level_fuel;

// Reads "maps/" + pack_file_name into the tables. A pack without at least one
// complete level is unreadable: then false, and level_count and the tables
// are left as they were. Decodes in memory and writes no file.
bool pack_load();

// True when the pack file at path holds at least one complete level, as
// pack_load would read it; the tables are not touched.
bool pack_file_readable(const std::string& path);

// Why the pack file at path cannot be read as a pack ("not a regular file",
// "No such file or directory", "no complete level in it"); empty when it can.
std::string pack_file_problem(const std::string& path);

// The same for a decoded pack text.
bool pack_text_has_levels(const std::string& plain);

// The first level (1-based) of a decoded pack text whose fuel is above
// PACK_FUEL_MAX, its fuel in fuel; 0 when there is none.
int pack_text_fuel_too_high(const std::string& plain, int& fuel);
// The map file and title (line end dropped) of each level of the pack file
// at path, as pack_load would read them; empty when it is unreadable. The
// tables are not touched: the pack screen and the progress use it for packs
// other than the current one.
struct PackFileLevel {
    std::string map_file;
    std::string title;
};
std::vector<PackFileLevel> pack_file_levels(const std::string& path);

// Makes file_name (a name inside "maps/", cut to 255 bytes) the current pack
// and marks it for loading on the next step.
void pack_choose(const char* file_name);
