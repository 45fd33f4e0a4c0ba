// SPDX-License-Identifier: GPL-3.0-or-later
// The logo screen the program starts with; fire leads to the title menu.
#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/screens.h"
#include "shell/config.h"
#include "shell/keys.h"

namespace {

void presents_keys(const Uint8* keys) {
    if (key_pressed(keys, key_fire)) fade_leave(0);
}

}  // namespace

namespace {
// The picture drawn on the first step at rest, which stays on the surface.
struct PresentsState {
    SDL_Surface* drawn_at_rest = nullptr;
};
PresentsState presents;
}  // namespace

void presents_reset() { presents = PresentsState{}; }

bool screen_presents(SDL_Surface* surface, int width, int height, const Uint8* keys) {
    // At rest the logo does not change: the picture drawn on the first step
    // at rest stays on the surface until a key leads on.
    if (screen_timer == 0) {
        config_load();
        backdrop_load(LOGO_PICTURE_PATH);
        presents.drawn_at_rest = nullptr;
    }
    if (!fade_resting() || presents.drawn_at_rest != surface) {
        backdrop_draw(surface);
        font_print_centered(width / 2, height - 64, "PRESENTS", surface);
    } else {
        picture_untouched = true;
    }
    presents.drawn_at_rest = fade_resting() ? surface : nullptr;
    if (fade_frame(surface, keys, presents_keys)) {
        backdrop_free();
        screen_go(STATE_MAINMENU);
    }
    return true;
}
