// SPDX-License-Identifier: GPL-3.0-or-later
// The level in play: the Game steps with the live keys, every unpaused step
// is recorded, and the end of the attempt decides the next screen.
#include <cstdio>

#include "gfx/font.h"
#include "play/game.h"
#include "replay/replay_file.h"
#include "replay/replay_time.h"
#include "replay/session.h"
#include "screens/fade.h"
#include "screens/ghost.h"
#include "screens/screens.h"
#include "shell/keys.h"
#include "shell/options.h"
#include "util/units.h"

namespace {
// The clock is eight glyphs wide; the label stands one glyph left of it.
constexpr int ASSIST_LABEL_GAP = 9 * FONT_GLYPH_WIDTH;
}  // namespace

bool screen_game(SDL_Surface* surface, int width, int height, const Uint8* keys) {
    if (current_game == nullptr) {
        screen_go(STATE_MAINMENU);  // only the level intro leads here, with a Game
        return true;
    }
    if (key_pressed(keys, key_pause)) game_paused = !game_paused;
    CycleResult result = CYCLE_CONTINUE;
    if (!game_paused) {
        result = current_game->cycle(keys);
        recording_frame(keys, result);
    }
    current_game->catch_hint = options.hints;
    current_game->show_door_lamps = options.hints;
    current_game->draw(surface, width, height);
    if (!game_paused) level_frames++;
    // The ghost only ever looks at the player's Game, after its step.
    if (options.ghost) {
        ghost_follow();
        ghost_draw(surface, *current_game);
    } else {
        ghost_end();
    }
    if (game_paused) {
        dim(surface, 0.5f);
        font_print(width / 2, height / 2 - 16, "PAUSE", surface);
    }
    font_print_right(width, 0, play_clock_text(level_frames).c_str(), surface);
    // Beside the clock, which counts steps: an assisted time is a real time.
    if (options.assist != 0) font_print_right(width - ASSIST_LABEL_GAP, 0, "ASSIST", surface);
    if (result == CYCLE_CONTINUE) return true;

    ghost_end();

    for (int i = 0; i < 5; i++) level_stats[i] = current_game->get_statistic(i + 1);
    session_end();
    switch (result) {
        case CYCLE_SHIP_LOST: screen_go(STATE_LEVELINTRO); break;  // no lives: the same level again
        case CYCLE_LEVEL_DONE: screen_go(STATE_LEVELCOMPLETED); break;
        case CYCLE_ABORTED: screen_go(STATE_GAMEOVER); break;
        case CYCLE_CONTINUE: break;
    }
    return true;
}
