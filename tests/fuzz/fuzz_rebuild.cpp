// SPDX-License-Identifier: GPL-3.0-or-later
// The best-time rebuild's reading of a replay, a small share per step: a
// best time appears only as a byte copy of a replay that plays to its
// recorded end with the level done.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "packs/pack.h"
#include "replay/best_time.h"
#include "util/regular_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    for (const char* ship : {"SR", "VP", "XT"})
        unlink((std::string("high/fuzz-000-") + ship + ".rpl").c_str());
    fuzz_folder::write("replays/fuzz.rpl", data, size);
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "fuzz.lp");
    level_count = 1;
    level_map_file[0] = "first-light.map";
    best_time_rebuild_start();
    for (int steps = 0; best_time_rebuild_step(REBUILD_GAME_WORK) > 0; steps++)
        if (steps > 100000) __builtin_trap();  // the rebuild must end
    for (const char* ship : {"SR", "VP", "XT"}) {
        std::string stored;
        if (read_regular_file(std::string("high/fuzz-000-") + ship + ".rpl", stored) &&
            stored != std::string((const char*)data, size))
            __builtin_trap();
    }
    RebuildProgress p = best_time_rebuild_progress();
    if (p.running || p.copied > 1 || p.checked > 1 || p.files_read != 4) __builtin_trap();
    return 0;
}
