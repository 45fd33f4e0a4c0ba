// SPDX-License-Identifier: GPL-3.0-or-later
// Level packs: the scrambled letters decoded, and the decoded tables read.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_folder.h"
#include "packs/pack.h"
#include "packs/pack_codec.h"

// Runs the bytes through the decoder alone, then through the file loader, which may accept only
// counts and fuel values within the pack limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    std::string bytes((const char*)data, size);
    pack_decode_bytes(bytes);
    fuzz_folder::write("maps/fuzz.lp", data, size);
    std::strcpy(pack_file_name, "fuzz.lp");
    if (pack_load()) {
        if (level_count < 1 || level_count > PACK_MAX_LEVELS) __builtin_trap();
        for (int i = 0; i < level_count; i++)
            if (level_fuel[i] < 0 || level_fuel[i] > PACK_FUEL_MAX) __builtin_trap();
    }
    // The count is global and outlives this call, so it is set to -1 before the next input.
    level_count = -1;
    return 0;
}
