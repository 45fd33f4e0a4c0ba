// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file: accepted values are always in range.
#include <cstdint>

#include "fuzz_folder.h"
#include "shell/config.h"
#include "shell/globals.h"

// Each input passes through vexorb.cfg in the scratch folder into the key and scale globals, and
// an accepted value out of range traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    fuzz_folder::write("vexorb.cfg", data, size);
    // Globals outlive a call, so one input's settings could otherwise carry into the next.
    reset_globals();
    if (config_load()) {
        for (int k : {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor, key_pause})
            if (k < 0 || k >= KEY_COUNT) __builtin_trap();
        if (scale_factor < 1 || scale_factor > 4) __builtin_trap();
    }
    return 0;
}
