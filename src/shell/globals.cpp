// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/globals.h"

// Holds the shell's shared state and key bindings, restores their defaults, and detects fresh key
// presses.
ShellState shell_state;
KeyBindings key_bindings;

void reset_globals() {
    shell_state = ShellState{};
    key_bindings = KeyBindings{};
}

bool key_pressed(const Uint8* keys, int code) {
    if (code < 0 || code >= KEY_COUNT) return false;
    // A key held since the previous array gives false.
    return keys[code] == 1 && previous_keys[code] == 0;
}
