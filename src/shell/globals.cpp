#include "shell/globals.h"

#include <cstring>

int screen_width = 320;
int screen_height = 240;
int scale_factor = 1;
int colour_depth = 32;
bool fullscreen = true;

SDL_Surface* window_surface = nullptr;
SDL_Surface* screen_surface = nullptr;

int key_thrust = 113;      // q
int key_antithrust = 97;   // a
int key_left = 111;        // o
int key_right = 112;       // p
int key_fire = 32;         // space
int key_attractor = 13;    // Return
int key_pause = 282;       // F1

ScreenState screen_state = STATE_PRESENTS;
int screen_timer = 0;
int screen_choice = 0;
Uint8 previous_keys[KEY_COUNT] = {0};
int current_level = 0;
int chosen_ship = 1;
Game* current_game = nullptr;
int replay_number = 0;
FILE* replay_file = nullptr;
int level_frames = 0;
int level_stats[5] = {0, 0, 0, 0, 0};
bool game_paused = false;

void reset_globals() {
    screen_width = 320;
    screen_height = 240;
    scale_factor = 1;
    colour_depth = 32;
    fullscreen = true;
    key_thrust = 113;
    key_antithrust = 97;
    key_left = 111;
    key_right = 112;
    key_fire = 32;
    key_attractor = 13;
    key_pause = 282;
    screen_state = STATE_PRESENTS;
    screen_timer = 0;
    screen_choice = 0;
    std::memset(previous_keys, 0, sizeof previous_keys);
    current_level = 0;
    chosen_ship = 1;
    current_game = nullptr;
    replay_number = 0;
    replay_file = nullptr;
    level_frames = 0;
    for (int& s : level_stats) s = 0;
    game_paused = false;
}
