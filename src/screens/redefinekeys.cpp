// SPDX-License-Identifier: GPL-3.0-or-later
// K from the main menu: the seven game keys are asked one after the other;
// screen_timer - 32 counts the keys taken (8 once confirmed).
#include <SDL/SDL_image.h>

#include <cctype>
#include <string>

#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/options_screen.h"
#include "screens/screens.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/keys.h"

namespace {

struct KeyQuestion {
    const char* prompt;
    int y;
    int* binding;
};

const KeyQuestion questions[7] = {
    {"PRESS A KEY FOR THRUST:", 60, &key_thrust},
    {"PRESS A KEY FOR ANTITHRUST:", 70, &key_antithrust},
    {"PRESS A KEY FOR LEFT:", 80, &key_left},
    {"PRESS A KEY FOR RIGHT:", 90, &key_right},
    {"PRESS A KEY FOR FIRE:", 100, &key_fire},
    {"PRESS A KEY FOR ATRACTOR:", 110, &key_attractor},
    {"PRESS A KEY FOR PAUSE:", 120, &key_pause},
};

std::string key_label(int code) {
    std::string name = SDL_GetKeyName((SDLKey)code);
    for (char& c : name) c = (char)std::toupper((unsigned char)c);
    return name;
}

// Code 0 is where every key without a code of its own lands, so it is
// never taken.
int first_pressed_key(const Uint8* keys) {
    for (int code = 1; code < KEY_COUNT; code++)
        if (key_pressed(keys, code)) return code;
    return 0;
}

}  // namespace

bool screen_redefinekeys(SDL_Surface* surface, int, int, const Uint8* keys) {
    if (screen_timer == 0) backdrop_load(TITLE_PICTURE_PATH);
    backdrop_draw(surface);
    dim(surface, 0.5f);
    font_print_centered(160, 40, "REDEFINE KEYBOARD:", surface);

    if (screen_timer < 32) {
        dim(surface, screen_timer / 32.0f);
        screen_timer++;
    }
    if (screen_timer > 39) {
        dim(surface, (64 - screen_timer) / 32.0f);
        screen_timer++;
        if (screen_timer == 64) {
            config_save();
            backdrop_free();
            options_screen_after_redefinition();
        }
    }
    if (screen_timer < 32) return true;

    int taken = screen_timer - 32;
    font_print(16, questions[0].y, questions[0].prompt, surface);
    for (int k = 0; k < taken && k <= 6; k++) {
        font_print(200, questions[k].y, key_label(*questions[k].binding).c_str(), surface);
        if (k + 1 <= 6) font_print(16, questions[k + 1].y, questions[k + 1].prompt, surface);
    }
    if (taken >= 7) font_print(32, 140, "PRESS ANY KEY", surface);

    if (taken <= 6) {
        int code = first_pressed_key(keys);
        if (code != 0) *questions[taken++].binding = code;
    }
    // The new fire key counts at once, so Escape or fire taken as the pause
    // key also confirms in the same step.
    if (taken == 7 && (key_pressed(keys, 27) || key_pressed(keys, key_fire))) taken = 8;
    screen_timer = taken + 32;
    return true;
}
