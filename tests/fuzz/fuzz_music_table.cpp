// SPDX-License-Identifier: GPL-3.0-or-later
// The music table (music/pieces.txt) and the rock count of an unlisted map:
// any bytes give a table or a refusal, and every map a piece.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "shell/music_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    mkdir("music", 0755);
    const std::string text((const char*)data, size);
    MusicTable table;
    std::string error;
    if (!music_table_parse(text, table, error) && error.empty()) __builtin_trap();
    // The same bytes as the table the game reads and as an unlisted map.
    fuzz_folder::write("music/pieces.txt", data, size);
    fuzz_folder::write("maps/unlisted.map", data, size);
    music_table_reset();
    if (music_piece_of_map("unlisted.map", false).empty()) __builtin_trap();
    music_table_reset();
    return 0;
}
