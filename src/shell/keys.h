// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard as play and the screens see it: the seven bound keys and the
// press test over two key-state arrays.
#pragma once

#include <SDL/SDL.h>

#include "util/units.h"

// The seven bound keys (SDL 1.2 key codes), from the configuration file.
struct KeyBindings {
    int key_thrust = 113;     // q
    int key_antithrust = 97;  // a
    int key_left = 111;       // o
    int key_right = 112;      // p
    int key_fire = 32;        // space
    int key_attractor = 13;   // Return
    int key_pause = 282;      // F1
};
extern KeyBindings key_bindings;

// The names the play rules use.
inline int& key_thrust = key_bindings.key_thrust;
inline int& key_antithrust = key_bindings.key_antithrust;
inline int& key_left = key_bindings.key_left;
inline int& key_right = key_bindings.key_right;
inline int& key_fire = key_bindings.key_fire;
inline int& key_attractor = key_bindings.key_attractor;
inline int& key_pause = key_bindings.key_pause;

// A key counts as pressed when it is down now and was up in the previous step.
bool key_pressed(const Uint8* keys, int code);
