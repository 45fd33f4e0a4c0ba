// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide state shared by the shell, the screens and the Game. Every
// value starts at the fixed value the game always starts with.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>

#include "shell/keys.h"

class Game;

enum ScreenState {
    STATE_PRESENTS = 0,
    STATE_MAINMENU = 1,
    STATE_INSTRUCTIONS = 2,
    STATE_ENTERTEXT = 3,
    STATE_CHOOSESHIP = 4,
    STATE_LEVELINTRO = 5,
    STATE_GAME = 6,
    STATE_REPLAYBROWSER = 7,
    STATE_REPLAY = 8,
    STATE_GAMEOVER = 9,
    STATE_ENDOFPACK = 10,
    STATE_REDEFINEKEYS = 11,
    STATE_CHOOSEPACK = 12,
    STATE_LEVELCOMPLETED = 13,
    STATE_OPTIONS = 14,
    STATE_LEVELSELECT = 15,
};

struct ShellState {
    // Display settings.
    int screen_width = 320;
    int screen_height = 240;
    int scale_factor = 1;
    int colour_depth = 32;
    bool fullscreen = true;

    SDL_Surface* window_surface = nullptr;
    SDL_Surface* screen_surface = nullptr;

    // Progress of the screens and of a game.
    ScreenState screen_state = STATE_PRESENTS;
    int screen_timer = 0;
    int screen_choice = 0;
    Uint8 previous_keys[KEY_COUNT] = {};
    int current_level = 0;
    int chosen_ship = 1;
    Game* current_game = nullptr;  // owned by the screens (session_end frees it)
    int replay_number = 0;
    FILE* replay_file = nullptr;
    int level_frames = 0;
    int level_stats[5] = {};
    bool game_paused = false;
    // Set by a screen that drew nothing this step: its picture of the step
    // before stands, so the shown frame need not be compared again.
    bool picture_untouched = false;
};
extern ShellState shell_state;

// The names the play rules use.
inline int& screen_width = shell_state.screen_width;
inline int& screen_height = shell_state.screen_height;
inline int& scale_factor = shell_state.scale_factor;
inline int& colour_depth = shell_state.colour_depth;
inline bool& fullscreen = shell_state.fullscreen;
inline SDL_Surface*& window_surface = shell_state.window_surface;
inline SDL_Surface*& screen_surface = shell_state.screen_surface;
inline ScreenState& screen_state = shell_state.screen_state;
inline int& screen_timer = shell_state.screen_timer;
inline int& screen_choice = shell_state.screen_choice;
inline bool& picture_untouched = shell_state.picture_untouched;
inline Uint8 (&previous_keys)[KEY_COUNT] = shell_state.previous_keys;
inline int& current_level = shell_state.current_level;
inline int& chosen_ship = shell_state.chosen_ship;
inline Game*& current_game = shell_state.current_game;
inline int& replay_number = shell_state.replay_number;
inline FILE*& replay_file = shell_state.replay_file;
inline int& level_frames = shell_state.level_frames;
inline int (&level_stats)[5] = shell_state.level_stats;
inline bool& game_paused = shell_state.game_paused;

// Puts shell_state and key_bindings back to their start values. It frees
// nothing: reset_all_state (app/state_reset.h) also ends the Game and
// closes the replay file first.
void reset_globals();
