// SPDX-License-Identifier: GPL-3.0-or-later
// options.cfg: whatever it holds, loading ends with settings the game can
// use, and what it saves reads back to the same settings.
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "shell/options.h"
#include "util/regular_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    fuzz_folder::write("options.cfg", data, size);
    options_load();
    Options loaded = options;
    if (!options_save()) __builtin_trap();
    std::string saved;
    if (!read_regular_file("options.cfg", saved)) __builtin_trap();
    Options again;
    if (options_parse(saved, again) != OPTIONS_READ) __builtin_trap();
    if (again.ghost != loaded.ghost || again.mute != loaded.mute) __builtin_trap();
    return 0;
}
