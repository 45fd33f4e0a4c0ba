// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the level tool tests: compiling sources written in the test,
// with the tests' own small terrain vocabulary.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "levels/map_check.h"
#include "levels/map_compile.h"
#include "levels/map_file.h"
#include "levels/map_source.h"
#include "levels/terrain.h"

inline std::string level_fixture_path(const std::string& name) {
    return std::string(VEXORB_SOURCE_DIR) + "/tests/levels/fixtures/" + name;
}

inline const TerrainVocabulary& fixture_terrain() {
    static TerrainVocabulary terrain;
    static bool loaded = false;
    if (!loaded) {
        Diagnostic error;
        loaded = terrain_read(level_fixture_path("terrain.txt"), terrain, error);
        EXPECT_TRUE(loaded) << diagnostic_text(error);
    }
    return terrain;
}

// Compiles a source text; the diagnostic tells what went wrong.
inline bool compile_text(const std::string& text, MapFile& out, Diagnostic& error) {
    MapSource source;
    if (!map_source_parse(text, "test.lvl", source, error)) return false;
    return map_compile(source, fixture_terrain(), out, error);
}

// Compiles a source that must be correct.
inline MapFile compiled(const std::string& text) {
    MapFile map;
    Diagnostic error;
    EXPECT_TRUE(compile_text(text, map, error)) << diagnostic_text(error);
    return map;
}

// The checker's messages for a compiled source, one per line.
inline std::string check_messages(const MapFile& map) {
    std::string out;
    for (const Diagnostic& d : map_check(map, "test.map", tile_openness_by_rule()))
        out += d.message + "\n";
    return out;
}

// The tile of a picture cell (row 0 = the first picture line).
inline int cell(const MapFile& map, int column, int row) {
    return map.cells[(size_t)row * map.width + column];
}
