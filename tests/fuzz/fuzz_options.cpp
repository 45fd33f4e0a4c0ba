// SPDX-License-Identifier: GPL-3.0-or-later
// options.cfg: what is read is always within every row's range, and the
// file written from it reads back the same.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_folder.h"
#include "shell/options.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Options read;
    if (options_parse(std::string((const char*)data, size), read) != OPTIONS_READ) return 0;
    for (int i = 0; i < setting_row_count(); i++) {
        const SettingRow& row = setting_rows()[i];
        if (row.home != SAVED_IN_OPTIONS_CFG) continue;
        int v = row.get(read);
        if (v < row.min || v > row.max) __builtin_trap();
    }
    fuzz_folder::enter();
    options = read;
    if (!options_save()) return 0;
    Options again;
    FILE* f = std::fopen("options.cfg", "rb");
    if (f == nullptr) __builtin_trap();
    std::string text;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    if (options_parse(text, again) != OPTIONS_READ) __builtin_trap();
    for (int i = 0; i < setting_row_count(); i++) {
        const SettingRow& row = setting_rows()[i];
        if (row.home == SAVED_IN_OPTIONS_CFG && row.get(again) != row.get(read)) __builtin_trap();
    }
    return 0;
}
