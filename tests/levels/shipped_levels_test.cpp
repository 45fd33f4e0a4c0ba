// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped levels and packs: every source compiles to the map the build
// installed, every map passes the checks against the real collision sheet,
// and both packs follow the rules of the code entry, the font and replays.
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>

#include "level_fixture.h"
#include "levels/map_check_warnings.h"
#include "levels/pack_source.h"
#include "levels/warning_marks.h"
#include "support/temp_dir.h"

namespace {

// Compiles and checks the game's own levels, taking the level and pack names from the source
// directories, so a file added there is tested without a change here. Sources come from the source
// tree, while the maps, the .lp packs and the mask sheet come from the game directory, which must
// be built first. Diagnostics from the checks are reported one by one with ADD_FAILURE, so a
// single run can show several, and SCOPED_TRACE names the level or pack they belong to.
const std::string source_dir = std::string(VEXORB_SOURCE_DIR) + "/data/";
const std::string game_maps = std::string(VEXORB_GAME_DIR) + "/maps/";

// Returns the names without their ending, sorted. A directory that cannot be opened gives an empty
// list, which the callers must turn into a failure or their loops would pass without testing
// anything.
std::vector<std::string> files_ending(const std::string& dir, const std::string& ending) {
    std::vector<std::string> out;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return out;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // The size test comes first because the subtraction would wrap around for a name shorter
        // than the ending. It also drops a name that is nothing but the ending.
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            out.push_back(name.substr(0, name.size() - ending.size()));
    }
    closedir(d);
    // readdir promises no order; sorting keeps the order of the reports stable.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ShippedLevels, EverySourceBuildsTheInstalledMapAndPassesTheChecks) {
    TerrainVocabulary terrain;
    Diagnostic error;
    ASSERT_TRUE(terrain_read(source_dir + "art/terrain.txt", terrain, error)) << diagnostic_text(error);
    TileOpenness open;
    ASSERT_TRUE(tile_openness_from_mask(std::string(VEXORB_GAME_DIR) + "/graphics/tiles-mask.pcx", open, error))
        << diagnostic_text(error);
    std::vector<std::string> levels = files_ending(source_dir + "maps", ".lvl");
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        MapSource source;
        MapFile built;
        ASSERT_TRUE(map_source_read(source_dir + "maps/" + level + ".lvl", source, error) &&
                    map_compile(source, terrain, built, error))
            << diagnostic_text(error);
        // The texts must match exactly, so an installed map left over from an earlier state of its
        // source fails here.
        EXPECT_EQ(map_file_text(built), read_text_file(game_maps + level + ".map"));
        for (const Diagnostic& d : map_check(built, level, open)) ADD_FAILURE() << diagnostic_text(d);
    }
}

TEST(ShippedLevels, PacksNameBuiltMapsWithTypableCodes) {
    std::vector<std::string> packs = files_ending(source_dir + "packs", ".txt");
    // This also fails when the directory could not be read, since the list is then empty.
    ASSERT_NE(std::find(packs.begin(), packs.end(), "vexorb"), packs.end()) << "the default pack";
    for (const std::string& pack : packs) {
        SCOPED_TRACE(pack);
        std::vector<PackLevel> levels;
        std::string path = source_dir + "packs/" + pack + ".txt";
        for (const Diagnostic& d : pack_source_check(read_text_file(path), path, game_maps, levels))
            ADD_FAILURE() << diagnostic_text(d);
        EXPECT_FALSE(levels.empty());
        EXPECT_TRUE(file_exists(game_maps + pack + ".lp"));
    }
}

// The levels of every shipped pack give a designer nothing to look at:
// every tight way, door post, gun beyond the view or start over rock is
// either gone or marked in its source as intended, with no stale mark
// left; and no pack starts a level with more than a full tank.
TEST(ShippedLevels, EveryPackHasNoUnmarkedWarningAndKeepsWithinOneTank) {
    TileOpenness open;
    Diagnostic error;
    ASSERT_TRUE(tile_openness_from_mask(std::string(VEXORB_GAME_DIR) + "/graphics/tiles-mask.pcx", open, error))
        << diagnostic_text(error);
    std::vector<std::string> packs = files_ending(source_dir + "packs", ".txt");
    ASSERT_FALSE(packs.empty());
    for (const std::string& pack : packs) {
        SCOPED_TRACE(pack);
        std::string path = source_dir + "packs/" + pack + ".txt";
        std::string text = read_text_file(path);
        for (const Diagnostic& d : pack_fuel_check(text, path, SHIPPED_FUEL_LIMIT)) ADD_FAILURE() << diagnostic_text(d);
        std::vector<PackLevel> levels;
        pack_source_check(text, path, game_maps, levels);
        ASSERT_FALSE(levels.empty());
        for (const PackLevel& level : levels) {
            MapFile map;
            ASSERT_TRUE(map_file_read(game_maps + level.map_file, map, error)) << diagnostic_text(error);
            std::string stem = level.map_file.substr(0, level.map_file.rfind('.'));
            MapSource source;
            ASSERT_TRUE(map_source_read(source_dir + "maps/" + stem + ".lvl", source, error))
                << diagnostic_text(error);
            std::vector<Diagnostic> warnings = map_warnings(map, level.map_file, open);
            apply_warning_marks(warnings, source.intended, source.file);
            for (const Diagnostic& d : warnings) ADD_FAILURE() << diagnostic_text(d);
        }
    }
}

// The example in docs/levels.md is a real level.
TEST(ShippedLevels, TheDocumentedExampleIsPlayable) {
    std::string doc = read_text_file(std::string(VEXORB_SOURCE_DIR) + "/docs/levels.md");
    // The fence and the example's first line are searched together, so that another fenced block
    // in the document is not taken by mistake.
    size_t start = doc.find("```\n# The gate");
    ASSERT_NE(start, std::string::npos);
    // Skips the three fence marks and the line break, so the source starts at its own '# The gate'
    // line.
    start += 4;
    std::string example = doc.substr(start, doc.find("```", start) - start);
    TerrainVocabulary terrain;
    MapSource source;
    MapFile map;
    Diagnostic error;
    ASSERT_TRUE(terrain_read(source_dir + "art/terrain.txt", terrain, error) &&
                map_source_parse(example, "levels.md", source, error) &&
                map_compile(source, terrain, map, error))
        << diagnostic_text(error);
    // The example is checked with openness taken from the rule, so this test needs no mask sheet
    // from the game directory.
    EXPECT_EQ(map_check(map, "levels.md", tile_openness_by_rule()).size(), 0u);
    EXPECT_EQ(map.doors.size(), 2u);
    EXPECT_TRUE(map_warnings(map, "levels.md", tile_openness_by_rule()).empty());
}

}  // namespace
