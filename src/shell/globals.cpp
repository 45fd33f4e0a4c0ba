#include "shell/globals.h"

#include <cstring>

// Every single-valued global with the value it starts with. The definitions
// below and reset_globals both come from this one list.
#define VEXORB_SCALAR_GLOBALS(X)                       \
    X(int, screen_width, 320)                          \
    X(int, screen_height, 240)                         \
    X(int, scale_factor, 1)                            \
    X(int, colour_depth, 32)                           \
    X(bool, fullscreen, true)                          \
    X(SDL_Surface*, window_surface, nullptr)           \
    X(SDL_Surface*, screen_surface, nullptr)           \
    X(int, key_thrust, 113)    /* q */                 \
    X(int, key_antithrust, 97) /* a */                 \
    X(int, key_left, 111)      /* o */                 \
    X(int, key_right, 112)     /* p */                 \
    X(int, key_fire, 32)       /* space */             \
    X(int, key_attractor, 13)  /* Return */            \
    X(int, key_pause, 282)     /* F1 */                \
    X(ScreenState, screen_state, STATE_PRESENTS)       \
    X(int, screen_timer, 0)                            \
    X(int, screen_choice, 0)                           \
    X(int, current_level, 0)                           \
    X(int, chosen_ship, 1)                             \
    X(Game*, current_game, nullptr)                    \
    X(int, replay_number, 0)                           \
    X(FILE*, replay_file, nullptr)                     \
    X(int, level_frames, 0)                            \
    X(bool, game_paused, false)

#define VEXORB_DEFINE_GLOBAL(type, name, start) type name = start;
VEXORB_SCALAR_GLOBALS(VEXORB_DEFINE_GLOBAL)
#undef VEXORB_DEFINE_GLOBAL

// The arrays start all zero.
Uint8 previous_keys[KEY_COUNT] = {0};
int level_stats[5] = {0, 0, 0, 0, 0};

void reset_globals() {
#define VEXORB_RESET_GLOBAL(type, name, start) name = start;
    VEXORB_SCALAR_GLOBALS(VEXORB_RESET_GLOBAL)
#undef VEXORB_RESET_GLOBAL
    std::memset(previous_keys, 0, sizeof previous_keys);
    std::memset(level_stats, 0, sizeof level_stats);
}

bool key_pressed(const Uint8* keys, int code) {
    if (code < 0 || code >= KEY_COUNT) return false;
    return keys[code] == 1 && previous_keys[code] == 0;
}
