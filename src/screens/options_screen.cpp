// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen: the rows of the settings table over the dimmed title.
// Up and down choose a row, left and right change its value (fire steps it
// on, or follows a link), Escape goes back to the main menu. Every change is
// in effect and saved at once.
#include "screens/options_screen.h"

#include <string>

#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "gfx/pixel.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/screens.h"
#include "shell/globals.h"
#include "shell/keys.h"
#include "shell/settings.h"

OptionsScreenState options_screen;

namespace {

enum Leave { LEAVE_TO_MENU = 0, LEAVE_BY_LINK = 1 };

constexpr int FIRST_ROW_Y = 56;
constexpr int LABEL_X = 24;
constexpr int VALUE_X = 176;
constexpr int FOOTER_Y = 220;

// The rows the screen lists (those with a label), top to bottom.
int shown_rows(const SettingRow* shown[], int room) {
    int n = 0;
    for (int i = 0; i < setting_row_count() && n < room; i++)
        if (setting_rows()[i].label != nullptr) shown[n++] = &setting_rows()[i];
    return n;
}

// Ten pixels a row while they fit above the footer, closer beyond that.
int row_pitch(int rows) {
    int room = FOOTER_Y - 8 - FIRST_ROW_Y;
    return rows * 10 <= room ? 10 : room / rows;
}

void draw(SDL_Surface* surface) {
    const SettingRow* rows[64];
    int count = shown_rows(rows, 64);
    int pitch = row_pitch(count);
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    font_print_centered(160, 40, "OPTIONS:", surface);
    // The rows stand on a darker band, as the main menu's lines do.
    SDL_Rect band = {(Sint16)(LABEL_X - 8), (Sint16)(FIRST_ROW_Y - 4), (Uint16)(304 - LABEL_X),
                     (Uint16)(count * pitch + 6)};
    dim(surface, 0.5f, &band);
    for (int i = 0; i < count; i++) {
        int y = FIRST_ROW_Y + i * pitch;
        font_print(LABEL_X, y, rows[i]->label, surface);
        if (rows[i]->home != SAVED_NOWHERE)
            font_print(VALUE_X, y, rows[i]->text(rows[i]->get(options)).c_str(), surface);
        if (i == options_screen.row)
            draw_rect_outline(surface, LABEL_X - 6, y - 2, 296 - LABEL_X, pitch, white);
    }
    font_print_centered(160, FOOTER_Y, "ARROWS CHOOSE AND CHANGE, ESC BACK", surface);
}

void change(const SettingRow& row, int delta) {
    setting_change(row, setting_step(row, row.get(options), delta));
}

void options_keys(const Uint8* keys) {
    const SettingRow* rows[64];
    int count = shown_rows(rows, 64);
    int& at = options_screen.row;
    if (at >= count) at = 0;
    const SettingRow& row = *rows[at];
    // The fire key wins over the arrows and Escape when it is one of them.
    if (key_pressed(keys, key_fire) || key_pressed(keys, SDLK_RETURN)) {
        if (row.home == SAVED_NOWHERE)
            fade_leave(LEAVE_BY_LINK);
        else
            setting_change(row, row.get(options) == row.max ? row.min : row.get(options) + 1);
        return;
    }
    if (key_pressed(keys, SDLK_ESCAPE)) {
        fade_leave(LEAVE_TO_MENU);
        return;
    }
    if (key_pressed(keys, SDLK_UP)) at = (at + count - 1) % count;
    if (key_pressed(keys, SDLK_DOWN)) at = (at + 1) % count;
    if (row.home == SAVED_NOWHERE) return;
    if (key_pressed(keys, SDLK_LEFT)) change(row, -1);
    if (key_pressed(keys, SDLK_RIGHT)) change(row, +1);
}

}  // namespace

void options_screen_after_redefinition() {
    screen_go(options_screen.redefining ? STATE_OPTIONS : STATE_MAINMENU);
    options_screen.redefining = false;
}

bool screen_options(SDL_Surface* surface, int, int, const Uint8* keys) {
    if (screen_timer == 0) backdrop_load(TITLE_PICTURE_PATH);
    backdrop_draw(surface);
    dim(surface, 0.5f);
    draw(surface);
    if (fade_frame(surface, keys, options_keys)) {
        backdrop_free();
        if (screen_choice == LEAVE_BY_LINK) {
            const SettingRow* rows[64];
            shown_rows(rows, 64);
            options_screen.redefining = rows[options_screen.row]->link == STATE_REDEFINEKEYS;
            screen_go(rows[options_screen.row]->link);
        } else {
            screen_go(STATE_MAINMENU);
        }
    }
    return true;
}
