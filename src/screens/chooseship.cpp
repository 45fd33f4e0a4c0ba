// SPDX-License-Identifier: GPL-3.0-or-later
// Picking one of the three ships before the first level intro.
#include "gfx/blit.h"
#include "gfx/font.h"
#include "gfx/picture.h"
#include "gfx/picture_names.h"
#include "gfx/pixel.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/screens.h"
#include "shell/keys.h"

SDL_Surface* ship_sheet = nullptr;

namespace {

struct ShipEntry {
    const char* lines[3];  // name, then two description lines
    Sint16 sheet_x, sheet_y;
};

const ShipEntry SHIPS[3] = {
    {{"SHADOW RUNNER:", " - HIGH SPEED AND RETRO THRUSTERS.", " - LOW POWERED WEAPONS."}, 96, 272},
    {{"V-PANTHER 2:", " - MODERATE SPEED.", " - MEDIUM POWERED WEAPONS."}, 32, 240},
    {{"X-TERMINATOR:", " - LOW SPEED.", " - HIGH POWERED WEAPONS."}, 96, 336},
};

enum ShipChoice { SHIP_PLAY = 0, SHIP_BACK = 1, SHIP_SELECT_LEVEL = 2 };

void ship_keys(const Uint8* keys) {
    if ((key_pressed(keys, SDLK_LEFT) || key_pressed(keys, SDLK_UP)) && chosen_ship > 0) chosen_ship--;
    if ((key_pressed(keys, SDLK_RIGHT) || key_pressed(keys, SDLK_DOWN)) && chosen_ship < 2) chosen_ship++;
    // Space confirms here, whatever the fire key is.
    if (key_pressed(keys, SDLK_SPACE)) fade_leave(SHIP_PLAY);
    if (key_pressed(keys, SDLK_ESCAPE)) fade_leave(SHIP_BACK);
    // The ship as it stands, and the levels reached with it to choose from.
    if (key_pressed(keys, 's')) fade_leave(SHIP_SELECT_LEVEL);
}

void draw_ships(SDL_Surface* surface) {
    font_print_centered(160, 40, "CHOOSE YOUR SHIP:", surface);
    for (int s = 0; s < 3; s++) {
        int top = 60 + 40 * s;
        for (int line = 0; line < 3; line++) font_print(100, top + 10 * line, SHIPS[s].lines[line], surface);
    }
    font_print_centered(160, 196, "S - SELECT LEVEL", surface);
    // A ship byte from outside is refused before it gets here, but the frame
    // must never be drawn from a bad value either.
    if (chosen_ship >= 0 && chosen_ship <= 2)
        draw_rect_outline(surface, 60, 56 + 40 * chosen_ship, 32, 32, SDL_MapRGB(surface->format, 255, 255, 255));
    if (ship_sheet == nullptr) return;
    for (int s = 0; s < 3; s++) {
        SDL_Rect from = {SHIPS[s].sheet_x, SHIPS[s].sheet_y, 32, 32};
        SDL_Rect to = {60, (Sint16)(60 + 40 * s), 0, 0};
        picture_blit(ship_sheet, &from, surface, &to);
    }
}

}  // namespace

bool screen_chooseship(SDL_Surface* surface, int, int, const Uint8* keys) {
    if (screen_timer == 0) {
        backdrop_load(TITLE_PICTURE_PATH);
        free_picture(ship_sheet);
        ship_sheet = picture_load_keyed(TILES_PICTURE_PATH);
    }
    backdrop_draw(surface);
    dim(surface, 0.5f);
    draw_ships(surface);
    fade_in_step(surface);
    bool done = fade_out_step(surface);
    // Keys come after the fade steps, so a choice fades out from the next frame.
    if (fade_resting()) ship_keys(keys);
    if (done) {
        backdrop_free();
        free_picture(ship_sheet);
        screen_go(screen_choice == SHIP_PLAY           ? STATE_LEVELINTRO
                  : screen_choice == SHIP_SELECT_LEVEL ? STATE_LEVELSELECT
                                                       : STATE_MAINMENU);
    }
    return true;
}
