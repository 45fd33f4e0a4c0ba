// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/gamepad.h"

#include <cstdio>

#include "shell/globals.h"

namespace {
// The one pad's state, built by gamepad_open and gamepad_event and turned into key presses by
// gamepad_merge. The references below are aliases into this object, so resetting it as a whole
// resets them too.
struct GamepadState {
    PadState pad;
    SDL_Joystick* joystick = nullptr;
    bool reported = false;  // the missing pad has been reported
};
GamepadState gamepad;
PadState& pad = gamepad.pad;
SDL_Joystick*& joystick = gamepad.joystick;
bool& reported = gamepad.reported;

void press(Uint8* keys, int code) {
    if (code >= 0 && code < KEY_COUNT) keys[code] = 1;
}

// A button number outside 0..31 counts as not held, which also keeps the shift within the 32 bits.
bool held(const PadState& p, int button) {
    return button >= 0 && button < PAD_BUTTONS && (p.buttons >> button & 1u) != 0;
}
}  // namespace

PadBindings pad_bindings_now() {
    return {key_left, key_right, key_thrust, key_antithrust, key_fire, key_attractor, key_pause};
}

PadContext pad_context(int state) {
    if (state == STATE_GAME || state == STATE_REPLAY) return PAD_PLAY;
    if (state == STATE_REDEFINEKEYS) return PAD_OFF;
    return PAD_MENU;
}

void gamepad_keys(const PadState& p, PadContext context, const PadBindings& b, Uint8* keys,
                  const PadButtons& buttons) {
    if (context == PAD_OFF) return;
    // Stick and hat are joined, so either gives a direction. An axis value of -8192 counts as
    // left, -8191 does not.
    bool left = p.axis_x <= -PAD_DEAD_ZONE || (p.hat & SDL_HAT_LEFT);
    bool right = p.axis_x >= PAD_DEAD_ZONE || (p.hat & SDL_HAT_RIGHT);
    bool up = p.axis_y <= -PAD_DEAD_ZONE || (p.hat & SDL_HAT_UP);
    bool down = p.axis_y >= PAD_DEAD_ZONE || (p.hat & SDL_HAT_DOWN);
    // Placed before the split by context, so escape works in play and in the menus alike.
    if (held(p, buttons.escape)) press(keys, SDLK_ESCAPE);
    if (context == PAD_MENU) {
        if (left) press(keys, SDLK_LEFT);
        if (right) press(keys, SDLK_RIGHT);
        if (up) press(keys, SDLK_UP);
        if (down) press(keys, SDLK_DOWN);
        if (held(p, buttons.fire)) {
            press(keys, b.fire);
            press(keys, SDLK_SPACE);
        }
        return;
    }
    if (left) press(keys, b.left);
    if (right) press(keys, b.right);
    if (up || held(p, buttons.thrust)) press(keys, b.thrust);
    if (down || held(p, buttons.retro)) press(keys, b.retro);
    if (held(p, buttons.fire)) press(keys, b.fire);
    if (held(p, buttons.beam)) press(keys, b.beam);
    if (held(p, buttons.pause)) press(keys, b.pause);
}

void gamepad_open() {
    pad = PadState();
    joystick = nullptr;
    // Having no pad is normal and returns without a message.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0 || SDL_NumJoysticks() < 1) return;
    joystick = SDL_JoystickOpen(0);
    if (joystick == nullptr) {
        if (!reported) std::fprintf(stderr, "vexorb: cannot open the gamepad: %s\n", SDL_GetError());
        reported = true;
        return;
    }
    SDL_JoystickEventState(SDL_ENABLE);
    int axes = SDL_JoystickNumAxes(joystick);
    int hats = SDL_JoystickNumHats(joystick);
    int buttons = SDL_JoystickNumButtons(joystick);
    if (!reported && ((axes < 2 && hats < 1) || buttons < 1)) {
        const char* name = SDL_JoystickName(0);
        std::fprintf(stderr, "vexorb: gamepad \"%s\" has %d axes, %d hats and %d buttons; the keyboard does the rest\n",
                     name != nullptr ? name : "?", axes, hats, buttons);
    }
    // Set for a good pad too, so display restarts do not repeat a message.
    reported = true;
}

bool gamepad_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYAXISMOTION:
            // Events of other pads are still reported as taken, but leave the state alone.
            if (event.jaxis.which != 0) return true;
            if (event.jaxis.axis == 0) pad.axis_x = event.jaxis.value;
            if (event.jaxis.axis == 1) pad.axis_y = event.jaxis.value;
            return true;
        case SDL_JOYHATMOTION:
            if (event.jhat.which == 0 && event.jhat.hat == 0) pad.hat = event.jhat.value;
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // A higher button number has no bit in the mask, and shifting by it would be
            // undefined.
            if (event.jbutton.which != 0 || event.jbutton.button >= PAD_BUTTONS) return true;
            if (event.type == SDL_JOYBUTTONDOWN)
                pad.buttons |= 1u << event.jbutton.button;
            else
                pad.buttons &= ~(1u << event.jbutton.button);
            return true;
        default:
            return false;
    }
}

// Adds to the keyboard's keys without clearing any, so both can be used together. The context and
// bindings are read afresh on each call, so a change of screen or key takes effect at once.
void gamepad_merge(Uint8* keys) {
    gamepad_keys(pad, pad_context(screen_state), pad_bindings_now(), keys, options.pad);
}

PadState& gamepad_state() { return pad; }

void gamepad_reset() {
    // Shutting down the joystick subsystem invalidates the handle, so it is closed only while the
    // subsystem runs and otherwise just forgotten.
    if (joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickClose(joystick);
    gamepad = GamepadState{};
}
