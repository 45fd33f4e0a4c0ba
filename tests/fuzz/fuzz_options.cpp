// SPDX-License-Identifier: GPL-3.0-or-later
// options.cfg: whatever it holds, loading ends with settings the game can
// use (every row within its range), and what it saves reads back to the
// same settings.
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "shell/options.h"
#include "shell/settings.h"
#include "util/regular_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    fuzz_folder::write("options.cfg", data, size);
    options_load();
    Options loaded = options;
    for (int i = 0; i < setting_row_count(); i++) {
        const SettingRow& row = setting_rows()[i];
        if (row.home != SAVED_IN_OPTIONS_CFG) continue;
        int v = row.get(loaded);
        if (v < row.min || v > row.max) __builtin_trap();
    }
    if (!options_save()) __builtin_trap();
    std::string saved;
    if (!read_regular_file("options.cfg", saved)) __builtin_trap();
    Options again;
    if (options_parse(saved, again) != OPTIONS_READ) __builtin_trap();
    for (int i = 0; i < setting_row_count(); i++) {
        const SettingRow& row = setting_rows()[i];
        if (row.home == SAVED_IN_OPTIONS_CFG && row.get(again) != row.get(loaded)) __builtin_trap();
    }
    return 0;
}
