// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_machine.h"

#include <cstring>

#include "app/music_choice.h"
#include "packs/pack.h"
#include "screens/screens.h"
#include "shell/chords.h"
#include "shell/gamepad.h"
#include "shell/globals.h"

namespace {
// Runs one step of the current screen. screen_cycle builds the key array from the keyboard, the
// chord latch and the gamepad; screen_cycle_keys loads a pack if there is none, dispatches on
// screen_state, then updates the music and keeps the keys as previous_keys. A false from a screen
// skips those last two and reaches the caller.
bool run_screen(SDL_Surface* surface, int width, int height, const Uint8* keys) {
    switch (screen_state) {
        case STATE_PRESENTS: return screen_presents(surface, width, height, keys);
        case STATE_MAINMENU: return screen_mainmenu(surface, width, height, keys);
        case STATE_INSTRUCTIONS: return screen_instructions(surface, width, height, keys);
        case STATE_ENTERTEXT: return screen_entertext(surface, width, height, keys);
        case STATE_CHOOSESHIP: return screen_chooseship(surface, width, height, keys);
        case STATE_LEVELINTRO: return screen_levelintro(surface, width, height, keys);
        case STATE_GAME: return screen_game(surface, width, height, keys);
        case STATE_REPLAYBROWSER: return screen_replaybrowser(surface, width, height, keys);
        case STATE_REPLAY: return screen_replay(surface, width, height, keys);
        case STATE_GAMEOVER: return screen_gameover(surface, width, height, keys);
        case STATE_ENDOFPACK: return screen_endofpack(surface, width, height, keys);
        case STATE_REDEFINEKEYS: return screen_redefinekeys(surface, width, height, keys);
        case STATE_CHOOSEPACK: return screen_choosepack(surface, width, height, keys);
        case STATE_LEVELCOMPLETED: return screen_levelcompleted(surface, width, height, keys);
        case STATE_OPTIONS: return screen_options(surface, width, height, keys);
        case STATE_LEVELSELECT: return screen_levelselect(surface, width, height, keys);
    }
    return true;
}
}  // namespace

bool screen_cycle_keys(SDL_Surface* surface, int width, int height, const Uint8* keys) {
    // -1 marks a pack not loaded. If it is still there after pack_load, the load failed, and
    // vexorb_main reads the same mark to tell this from an ordinary quit.
    if (level_count == -1) {
        pack_load();
        if (level_count == -1) return false;
    }
    // Cleared before the screen runs, so last step's value cannot decide how this frame is
    // compared.
    picture_untouched = false;
    if (!run_screen(surface, width, height, keys)) return false;
    // After the screen, which may have changed screen_state.
    music_step();
    // Copied last, so the screen still saw the previous step's keys. The caller's array must hold
    // KEY_COUNT bytes.
    std::memcpy(previous_keys, keys, KEY_COUNT);
    return true;
}

bool screen_cycle(SDL_Surface* surface, int width, int height) {
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyState(&count);
    Uint8 keys[KEY_COUNT] = {0};
    // Takes the shorter of the two lengths; keys SDL does not report stay 0.
    if (state != nullptr) std::memcpy(keys, state, count < KEY_COUNT ? (size_t)count : KEY_COUNT);
    // A chord key still held after it fired is not a press for the screens.
    chord_latch.hide_latched(keys);
    // Merged after the hiding, so the latch does not mask what the gamepad adds.
    gamepad_merge(keys);
    return screen_cycle_keys(surface, width, height, keys);
}
