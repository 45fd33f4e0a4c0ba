// SPDX-License-Identifier: GPL-3.0-or-later
// The first gamepad: its stick, hat and buttons press the player's bound
// keys in the key array the screens receive, so play and replays only ever
// see keys. No hot-plugging: the pad must be there when the display starts.
#pragma once

#include <SDL/SDL.h>

#include "shell/options.h"

// What the pad holds at the moment, as its events reported it.
struct PadState {
    int axis_x = 0;      // stick: -32768 (left) .. 32767 (right)
    int axis_y = 0;      // stick: negative up
    Uint8 hat = 0;       // SDL_HAT_* bits of the first hat
    Uint32 buttons = 0;  // bit n: button n held
};

// The stick must be pushed this far (a quarter) before it counts.
constexpr int PAD_DEAD_ZONE = 8192;

// The default buttons, numbered as the common pads number them (A, B, X, Y,
// the two shoulders, Back, Start); the options screen changes them.
constexpr int PAD_BUTTON_FIRE = PadButtons{}.fire;
constexpr int PAD_BUTTON_BEAM = PadButtons{}.beam;
constexpr int PAD_BUTTON_THRUST = PadButtons{}.thrust;
constexpr int PAD_BUTTON_RETRO = PadButtons{}.retro;
constexpr int PAD_BUTTON_ESCAPE = PadButtons{}.escape;
constexpr int PAD_BUTTON_PAUSE = PadButtons{}.pause;
constexpr int PAD_BUTTONS = 32;

// In play the pad flies the ship; in the menus it moves with the arrow keys
// and selects with fire (and Space, which some screens want). The key
// redefinition screen gets nothing from it, so no direction is taken for a
// new binding by accident.
enum PadContext { PAD_PLAY, PAD_MENU, PAD_OFF };

struct PadBindings {
    int left, right, thrust, retro, fire, beam, pause;
};

// The player's bindings of the moment.
PadBindings pad_bindings_now();
// The context of a screen state.
PadContext pad_context(int screen_state);

// Sets to 1 (never clears) the keys the pad state holds down in context,
// with the pad actions on the given buttons. Codes outside the key array are
// left out.
void gamepad_keys(const PadState& pad, PadContext context, const PadBindings& bindings, Uint8* keys,
                  const PadButtons& buttons = PadButtons());

// Opens the first joystick after a display start (the display restart
// closes it), reporting an odd pad once on stderr. The held state restarts
// empty.
void gamepad_open();
// Takes a joystick event of the first pad into its state; false for any
// other event.
bool gamepad_event(const SDL_Event& event);
// gamepad_keys for the pad's current state and the current screen.
void gamepad_merge(Uint8* keys);

// The state the events built (tests).
PadState& gamepad_state();

// Closes the pad and forgets what it held.
void gamepad_reset();
