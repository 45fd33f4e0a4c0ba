// SPDX-License-Identifier: GPL-3.0-or-later
// Announces the level; fire builds the Game and starts the attempt's replay.
#include <cstdio>

#include "gfx/font.h"
#include "packs/pack.h"
#include "play/game.h"
#include "replay/progress.h"
#include "replay/session.h"
#include "screens/fade.h"
#include "screens/screens.h"
#include "shell/keys.h"

namespace {

void intro_keys(const Uint8* keys) {
    // No way back to the menu from here: only fire.
    if (key_pressed(keys, key_fire)) fade_leave(0);
}

}  // namespace

bool screen_levelintro(SDL_Surface* surface, int width, int height, const Uint8* keys) {
    if (screen_timer == 0) progress_mark(current_level, chosen_ship, MARK_REACHED);
    char title[32];
    std::snprintf(title, sizeof title, "LEVEL %i", current_level + 1);
    font_print_centered(width / 2, height / 2 - 24, title, surface);
    font_print_centered(width / 2, height / 2 - 16, level_name[current_level].c_str(), surface);
    font_print_centered(width / 2, height / 2, level_code[current_level].c_str(), surface);
    if (fade_frame(surface, keys, intro_keys)) {
        screen_go(STATE_GAME);
        session_end();
        current_game = build_level_game(level_fuel[current_level], level_map_file[current_level].c_str(),
                                        chosen_ship);
        recording_open();
    }
    return true;
}
