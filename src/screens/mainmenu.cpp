// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu: its options, the pack line and the attract-mode demos.
#include "screens/mainmenu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/blit.h"
#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "packs/pack.h"
#include "play/game.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/screens.h"
#include "screens/text_entry.h"
#include "shell/keys.h"
#include "util/cosmetic_random.h"

MainMenuState main_menu;

namespace {

enum MenuChoice {
    MENU_NEW_GAME = 0,
    MENU_QUIT = 1,
    MENU_INSTRUCTIONS = 2,
    MENU_ENTER_CODE = 3,
    MENU_REPLAYS = 4,
    MENU_REDEFINE_KEYS = 5,
    MENU_CHOOSE_PACK = 6,
    MENU_OPTIONS = 7,
};

// From top to bottom; the spaces line the key letters up.
const char* const MENU_LINES[] = {
    "FIRE - START GAME",        " C   - ENTER CODE", " L   - CHANGE LEVEL-PACK", " K   - REDEFINE KEYBOARD",
    " I   - INSTRUCTIONS",      " R   - REPLAYS",    "ESC  - QUIT GAME",
};

const char* const OPTIONS_LINE = "O - OPTIONS";

void demo_start() {
    menu_idle_frames = 0;
    int n = run_random.below(40) / 10 + 1;
    char path[32];
    std::snprintf(path, sizeof path, "demos/demo%i.rpl", n);
    // A demo that is missing or refused is simply not shown; the next try
    // comes after another wait at rest.
    if (!playback_open(path)) return;
    demo_playing = true;
    title_alpha = 255;
}

void demo_stop() {
    session_end();
    demo_playing = false;
}

void menu_keys(const Uint8* keys) {
    if (!demo_playing) menu_idle_frames++;
    if (menu_idle_frames >= DEMO_IDLE_FRAMES) demo_start();
    // Every option key pressed counts, in this order; the last one wins. O
    // comes first, so a fire key bound to O still starts a game.
    if (key_pressed(keys, SDLK_o)) fade_leave(MENU_OPTIONS);
    if (key_pressed(keys, key_fire)) {
        fade_leave(MENU_NEW_GAME);
        level_frames = 0;
    }
    if (key_pressed(keys, SDLK_ESCAPE)) fade_leave(MENU_QUIT);
    if (key_pressed(keys, SDLK_i)) fade_leave(MENU_INSTRUCTIONS);
    if (key_pressed(keys, SDLK_c)) fade_leave(MENU_ENTER_CODE);
    if (key_pressed(keys, SDLK_r)) fade_leave(MENU_REPLAYS);
    if (key_pressed(keys, SDLK_k)) fade_leave(MENU_REDEFINE_KEYS);
    if (key_pressed(keys, SDLK_l)) fade_leave(MENU_CHOOSE_PACK);
}

// The title fades away slowly under a demo and comes back twice as fast.
void set_title_alpha() {
    if (background_picture != nullptr) SDL_SetAlpha(background_picture, SDL_SRCALPHA, (Uint8)title_alpha);
    if (demo_playing)
        title_alpha = title_alpha > 0 ? title_alpha - 1 : 0;
    else
        title_alpha = title_alpha + 2 < 255 ? title_alpha + 2 : 255;
}

void draw_menu(SDL_Surface* surface, int width, int height) {
    SDL_Rect box = {(Sint16)(width / 2 - 80), (Sint16)(height - 80), 160, 64};
    dim(surface, 0.5f, &box);
    SDL_Rect strip = {0, (Sint16)(height - 16), (Uint16)width, 16};
    dim(surface, 0.5f, &strip);
    int y = height - 72;
    for (const char* line : MENU_LINES) {
        font_print(width / 2 - 72, y, line, surface);
        y += 8;
    }
    // The options key stands apart, right of the box, so that the menu's own
    // lines keep their places.
    SDL_Rect options_box = {(Sint16)(width / 2 + 84), (Sint16)(height - 76), 72, 16};
    dim(surface, 0.5f, &options_box);
    font_print(width / 2 + 88, height - 72, OPTIONS_LINE, surface);
    std::string pack_line = std::string("LEVELPACK: ") + pack_file_name;
    font_print(width / 2 - 3 * (int)pack_line.size(), height - 12, pack_line.c_str(), surface);
}

// The menu at rest without a demo shows the same picture every step: it is
// composed once and copied from then on. Anything that could change it
// (the title's alpha, the picture, the pack, the size) makes it again.
struct RestingFrame {
    SDL_Surface* picture = nullptr;
    const SDL_Surface* title = nullptr;
    std::string pack;

    bool fits(SDL_Surface* surface) const {
        return picture != nullptr && title == background_picture && pack == pack_file_name &&
               picture->w == surface->w && picture->h == surface->h &&
               std::memcmp(picture->format, surface->format, sizeof(SDL_PixelFormat)) == 0;
    }
    void forget() {
        if (picture != nullptr) SDL_FreeSurface(picture);
        picture = nullptr;
    }
} resting_frame;

bool frame_at_rest() { return !demo_playing && title_alpha == 255; }

// Everything the menu draws before its fade.
void compose(SDL_Surface* surface, int width, int height) {
    bool resting = frame_at_rest();
    if (resting && resting_frame.fits(surface)) {
        set_title_alpha();
        picture_blit(resting_frame.picture, nullptr, surface, nullptr);
        return;
    }
    if (demo_playing) {
        int result = playback_frame();
        current_game->draw(surface, width, height);
        if (result != 0) demo_stop();
    } else {
        SDL_FillRect(surface, nullptr, 0);
    }
    set_title_alpha();
    backdrop_draw(surface);
    draw_menu(surface, width, height);
    if (!resting) return;
    resting_frame.forget();
    resting_frame.picture = SDL_ConvertSurface(surface, surface->format, SDL_SWSURFACE);
    resting_frame.title = background_picture;
    resting_frame.pack = pack_file_name;
}

// Where the chosen option leads once the menu has faded out; false quits.
bool leave_menu() {
    switch (screen_choice) {
        case MENU_NEW_GAME:
            delete_numbered_replays();
            current_level = 0;
            replay_number = 0;
            screen_go(STATE_CHOOSESHIP);
            return true;
        case MENU_QUIT:
            return false;
        case MENU_INSTRUCTIONS:
            screen_go(STATE_INSTRUCTIONS);
            return true;
        case MENU_ENTER_CODE:
            text_entry_start("");
            screen_go(STATE_ENTERTEXT);
            screen_choice = TEXT_MODE_LEVEL_CODE;
            return true;
        case MENU_REPLAYS:
            screen_go(STATE_REPLAYBROWSER);
            return true;
        case MENU_REDEFINE_KEYS:
            screen_go(STATE_REDEFINEKEYS);
            return true;
        case MENU_CHOOSE_PACK:
            screen_go(STATE_CHOOSEPACK);
            return true;
        case MENU_OPTIONS: screen_go(STATE_OPTIONS); return true;
    }
    return true;
}

}  // namespace

bool screen_mainmenu(SDL_Surface* surface, int width, int height, const Uint8* keys) {
    if (screen_timer == 0) {
        resting_frame.forget();
        backdrop_load(TITLE_PICTURE_PATH);
        key_out_black(background_picture);
        menu_idle_frames = 0;
        demo_playing = false;
    }
    compose(surface, width, height);
    if (fade_frame(surface, keys, menu_keys)) {
        resting_frame.forget();
        backdrop_free();
        demo_stop();
        menu_idle_frames = 0;
        return leave_menu();
    }
    return true;
}

void main_menu_reset() {
    main_menu = MainMenuState{};
    resting_frame.forget();
    resting_frame = RestingFrame{};
}
