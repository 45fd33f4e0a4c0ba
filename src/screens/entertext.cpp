// SPDX-License-Identifier: GPL-3.0-or-later
// C from the main menu (a level code) or R in the replay browser (a new
// name for the selected replay). Return ends the entry; there is no cancel.
#include <string>

#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "gfx/pixel.h"
#include "replay/file_ops.h"
#include "replay/progress.h"
#include "replay/replay_browser.h"
#include "replay/replay_file.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/screens.h"
#include "screens/text_entry.h"
#include "shell/globals.h"
#include "shell/keys.h"

namespace {

constexpr float ENTRY_BACKDROP_DIM = 0.5f;

void finish_level_code() {
    current_level = level_for_code(text_buffer);
    if (current_level == 0) {
        screen_go(STATE_MAINMENU);
        return;
    }
    // A new game from that level on; the level select offers it from now on.
    progress_mark_reached_by_code(current_level);
    delete_numbered_replays();
    replay_number = 0;
    screen_go(STATE_CHOOSESHIP);
}

void finish_replay_name() {
    screen_go(STATE_REPLAYBROWSER);
    const char* selected = browser_selected_name();
    if (selected == nullptr) return;
    // The full listed name: the text may hold only the start of it.
    std::string from = std::string("replays/") + selected;
    std::string to = "replays/" + replay_name_with_suffix(text_buffer);
    rename_no_replace(from.c_str(), to.c_str());
}

}  // namespace

bool screen_entertext(SDL_Surface* surface, int, int, const Uint8* keys) {
    int mode = screen_choice;
    if (screen_timer == 0) backdrop_load(TITLE_PICTURE_PATH);
    // Only the picture fades in, and only to half brightness as behind the
    // instructions, so the prompt and the typed text read over it; the texts
    // are always at full brightness.
    backdrop_draw(surface);
    dim(surface, ENTRY_BACKDROP_DIM * (screen_timer < FADE_STEPS ? screen_timer : FADE_STEPS) / (float)FADE_STEPS);
    screen_timer++;

    int max = text_entry_max_length(mode);
    int left = 157 - 3 * max;
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    font_print_centered(160, 40, mode == TEXT_MODE_LEVEL_CODE ? "ENTER LEVEL CODE:" : "TYPE NEW FILE NAME:",
                        surface);
    draw_rect_outline(surface, left - 2, 52, 6 * max + 10, 10, white);
    font_print(left, 54, text_buffer, surface);
    if (screen_timer & 16) {
        SDL_Rect cursor = {(Sint16)(left + 6 * text_length), 60, 7, 1};
        SDL_FillRect(surface, &cursor, white);
    }

    text_entry_keys(mode, keys);
    if (key_pressed(keys, SDLK_RETURN)) {
        backdrop_free();
        if (mode == TEXT_MODE_LEVEL_CODE)
            finish_level_code();
        else
            finish_replay_name();
    }
    return true;
}
