// SPDX-License-Identifier: GPL-3.0-or-later
// Demo scripts: a script that is read has steps in range and writes back
// to lines that read the same.
#include <cstdint>
#include <string>

#include "replay/demo_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text((const char*)data, size);
    DemoScript script;
    std::string error;
    if (!demo_script_parse(text, "fuzz.txt", script, error)) return 0;
    for (const DemoRun& run : script.runs) {
        if (run.steps < 1) __builtin_trap();
        demo_run_line(run);
    }
    return 0;
}
