// The keyboard as play and the screens see it: the seven bound keys and the
// press test over two key-state arrays.
#pragma once

#include <SDL/SDL.h>

#include "util/units.h"

// Key bindings (SDL 1.2 key codes), from the configuration file.
extern int key_thrust;
extern int key_antithrust;
extern int key_left;
extern int key_right;
extern int key_fire;
extern int key_attractor;
extern int key_pause;

// The previous step's key-state array.
extern Uint8 previous_keys[KEY_COUNT];

// A key counts as pressed when it is down now and was up in the previous step.
bool key_pressed(const Uint8* keys, int code);
