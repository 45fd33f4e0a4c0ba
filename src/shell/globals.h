// Program-wide state shared by the shell, the screens and the Game. Every
// value starts at the fixed value the game always starts with.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>

#include "shell/keys.h"

class Game;

// Display settings.
extern int screen_width;
extern int screen_height;
extern int scale_factor;
extern int colour_depth;
extern bool fullscreen;

extern SDL_Surface* window_surface;
extern SDL_Surface* screen_surface;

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
};

// Progress of the screens and of a game.
extern ScreenState screen_state;
extern int screen_timer;
extern int screen_choice;
extern int current_level;
extern int chosen_ship;
extern Game* current_game;
extern int replay_number;
extern FILE* replay_file;
extern int level_frames;
extern int level_stats[5];
extern bool game_paused;

// Puts every global of this file back to its start value (tests).
void reset_globals();
