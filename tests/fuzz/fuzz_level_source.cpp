// SPDX-License-Identifier: GPL-3.0-or-later
// Level sources and pack sources: parsed, compiled with the shipped terrain
// vocabulary and checked.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "levels/map_check.h"
#include "levels/map_compile.h"
#include "levels/map_source.h"
#include "levels/pack_source.h"
#include "levels/terrain.h"

// The same bytes go through two separate readers. They are taken first as a level source, compiled
// and checked only if the stage before accepted them, then as a pack source whatever came of the
// first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    static TerrainVocabulary terrain;
    // The initialiser of a function-local static runs once per process, so the terrain file is
    // read on the first input only.
    static bool terrain_read_once = [] {
        Diagnostic error;
        if (!terrain_read(std::string(VEXORB_SOURCE_DIR) + "/data/art/terrain.txt", terrain, error)) std::abort();
        return true;
    }();
    (void)terrain_read_once;
    std::string text((const char*)data, size);
    MapSource source;
    Diagnostic error;
    if (map_source_parse(text, "fuzz.lvl", source, error)) {
        MapFile map;
        if (map_compile(source, terrain, map, error)) map_check(map, "fuzz.lvl", tile_openness_by_rule());
    }
    std::vector<PackLevel> levels;
    pack_source_check(text, "fuzz.txt", "maps", levels);
    return 0;
}
