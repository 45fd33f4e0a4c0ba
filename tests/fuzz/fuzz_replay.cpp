// SPDX-License-Identifier: GPL-3.0-or-later
// Replays: the header read and checked, the records counted, and an
// accepted replay played on its map.
#include <cstdint>

#include "fuzz_folder.h"
#include "play/game.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "shell/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    fuzz_folder::write("replays/fuzz.rpl", data, size);
    int ship, frames;
    char map_name[REPLAY_MAP_NAME_SIZE];
    read_replay_info("replays/fuzz.rpl", ship, frames, map_name);
    if (playback_open("replays/fuzz.rpl")) {
        for (int step = 0; step < 300 && playback_frame() == 0; step++) {
        }
    }
    session_end();
    return 0;
}
