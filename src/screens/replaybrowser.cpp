// SPDX-License-Identifier: GPL-3.0-or-later
// R from the main menu or the game-over screen: the recorded replays or the
// best times, each with its time and ship; Space plays one back.
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "gfx/pixel.h"
#include "play/game.h"
#include "replay/best_time.h"
#include "replay/replay_browser.h"
#include "replay/replay_info_cache.h"
#include "replay/replay_time.h"
#include "replay/session.h"
#include "screens/backdrop.h"
#include "screens/browser_line.h"
#include "screens/fade.h"
#include "screens/goals_draw.h"
#include "screens/replay_viewer.h"
#include "screens/screens.h"
#include "screens/text_entry.h"
#include "screens/video_export.h"
#include "shell/globals.h"
#include "shell/keys.h"

namespace {

// Runs the list of replays or best times and the playback started from it. Each frame
// screen_replaybrowser rereads the list if replay_list_stale is set, draws the rows, and then
// gives the keys either to a running export or, through fade_frame, to browser_keys. Leaving for
// the menu or a replay is only asked for with fade_leave and carried out once the fade is over. A
// chosen replay is opened before the machine goes to STATE_REPLAY, because screen_replay turns
// straight back when current_game or replay_file is null.
constexpr int CHOICE_MENU = 0;
constexpr int CHOICE_VIEW = 1;

void browser_keys(const Uint8* keys) {
    // A rebuild under way takes no keys until it is done.
    if (best_time_rebuild_progress().running) return;
    if (key_pressed(keys, SDLK_UP) || key_pressed(keys, SDLK_LEFT)) browser_move_up(1);
    if (key_pressed(keys, SDLK_DOWN) || key_pressed(keys, SDLK_RIGHT)) browser_move_down(1);
    if (key_pressed(keys, SDLK_PAGEUP)) browser_move_up(BROWSER_ROWS);
    if (key_pressed(keys, SDLK_PAGEDOWN)) browser_move_down(BROWSER_ROWS);
    // With nothing listed there is no replay to view, so Space then leaves for the menu just as
    // Escape does.
    if (key_pressed(keys, SDLK_SPACE)) fade_leave(replay_list.is_empty() ? CHOICE_MENU : CHOICE_VIEW);
    if (key_pressed(keys, SDLK_ESCAPE)) fade_leave(CHOICE_MENU);
    if (key_pressed(keys, 'e') && !replay_list.is_empty()) {
        video_export_start(std::string(replay_folder()) + browser_selected_name());
        // Returning here keeps a Tab or R pressed in the same step from switching the source or
        // opening the name entry under an export just started.
        return;
    }
    if (key_pressed(keys, SDLK_TAB)) {
        // The subtraction swaps the two sources only while their numbers add up to 1, as 0 and 1
        // do.
        replay_source = 1 - replay_source;
        // The old positions belong to the other list and could lie past the end of the new one.
        replay_list_selected = replay_list_top = 0;
        replay_list_stale = true;
    }
    if (key_pressed(keys, 'r')) {
        if (replay_source == REPLAY_SOURCE_RECORDED) {
            // Renaming needs a file; the rebuild works from "replays/" alone.
            if (replay_list.is_empty()) return;
            text_entry_start(browser_selected_name());
            screen_go(STATE_ENTERTEXT);
            // On this screen screen_choice holds a CHOICE_ value; here it is given the text mode
            // for the entry screen instead.
            screen_choice = TEXT_MODE_REPLAY_NAME;
        } else {
            best_time_rebuild_start();
        }
    }
}

void draw_rows(SDL_Surface* surface) {
    Uint32 red = SDL_MapRGB(surface->format, 255, 0, 0);
    std::string folder = replay_folder();
    int index = 0;
    char* name;
    List<char> rows(replay_list);
    while (rows.iterate(name)) {
        int row = index - replay_list_top;
        // Counted before the skip below, so that rows above the window count too; the current
        // entry is therefore index - 1 from here on.
        index++;
        if (row < 0) continue;
        // Nothing after the window's last row is visible, so the walk stops and no replay info is
        // looked up for the rest.
        if (row >= BROWSER_ROWS) break;
        int y = 42 + 10 * row;
        if (index - 1 == replay_list_selected) {
            SDL_Rect highlight = {2, (Sint16)(y - 1), (Uint16)(6 * std::strlen(name) + 2), 9};
            SDL_FillRect(surface, &highlight, red);
        }
        font_print(4, y, name, surface);
        ReplayInfo info = replay_info_cache.lookup(folder + name);
        font_print(220, y, browser_time_text(info).c_str(), surface);
        if (replay_source == REPLAY_SOURCE_BEST) draw_medal(surface, 315, y + 3, best_file_medal(name, info));
    }
}

// A share of the rebuild every step, so that a folder of thousands of
// replays keeps the screen alive; the list is read again once it is done.
void rebuild_frame(SDL_Surface* surface) {
    if (!best_time_rebuild_progress().running) return;
    best_time_rebuild_step();
    // Read again after the step, which may have been the one that finished the rebuild. In that
    // case the list is marked for rereading and no progress box is drawn.
    RebuildProgress p = best_time_rebuild_progress();
    if (!p.running) {
        replay_list_selected = replay_list_top = 0;
        replay_list_stale = true;
        return;
    }
    char line[80];
    std::snprintf(line, sizeof line, "REBUILDING: %d OF %d FILES READ, %d PLAYED", p.files_read,
                  p.files_total, p.checked);
    SDL_Rect box = {20, 112, 280, 17};
    SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, 0, 0, 0));
    draw_rect_outline(surface, 20, 112, 279, 16, SDL_MapRGB(surface->format, 255, 255, 255));
    font_print_centered(160, 117, line, surface);
}

// Below the frame, where the screen has room: the selected replay's level
// and how it ended.
void draw_selected_line(SDL_Surface* surface) {
    const char* name = browser_selected_name();
    if (name == nullptr) return;
    ReplayInfo info = replay_info_cache.lookup(std::string(replay_folder()) + name);
    std::string line = browser_line_text(name, info, replay_source == REPLAY_SOURCE_BEST);
    font_print_centered(160, 229, line.c_str(), surface);
}

}  // namespace

bool screen_replaybrowser(SDL_Surface* surface, int, int, const Uint8* keys) {
    // The first frame sets the screen up. The menu is the choice until a key asks for something
    // else.
    if (screen_timer == 0) {
        backdrop_load(TITLE_PICTURE_PATH);
        replay_list_stale = true;
        screen_choice = CHOICE_MENU;
        browser_line_index();
    }
    // This comes before the drawing and the keys, so both work on the list as it now stands.
    if (replay_list_stale) browser_reload();
    backdrop_draw(surface);
    dim(surface, 0.5f);

    bool best = replay_source == REPLAY_SOURCE_BEST;
    font_print_centered(160, 20, best ? "HIGH SCORE FILES [TAB - CHANGE SOURCE]:" : "REPLAY FILES [TAB - CHANGE SOURCE]:",
                        surface);
    font_print_centered(160, 30, best ? "PRESS FIRE TO VIEW OR R TO REBUILD" : "PRESS FIRE TO VIEW OR R TO RENAME",
                        surface);
    draw_rows(surface);
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    draw_rect_outline(surface, -1, 40, 321, 185, white);
    draw_rect_outline(surface, 214, 40, 0, 185, white);
    draw_selected_line(surface);
    // Drawn after the rows and the frame so that the progress box lies on top of them.
    rebuild_frame(surface);
    video_export_draw_message(surface);
    // While a film is made the browser waits: its keys are the export's.
    if (video_export_running()) {
        video_export_step(surface, keys);
        return true;
    }

    if (!fade_frame(surface, keys, browser_keys)) return true;
    backdrop_free();
    if (screen_choice == CHOICE_VIEW) {
        const char* name = browser_selected_name();
        // A null name must not reach std::string, so it is replaced by empty text here and the
        // test below then refuses to open it.
        std::string path = std::string(replay_folder()) + (name != nullptr ? name : "");
        if (name != nullptr && replay_viewer_open(path.c_str())) {
            // screen_replay prints level_frames as the running time, so it must not start from an
            // earlier flight's count.
            level_frames = 0;
            screen_go(STATE_REPLAY);
            return true;
        }
        // Gone or refused since it was listed: the browser opens again.
        screen_go(STATE_REPLAYBROWSER);
        return true;
    }
    screen_go(STATE_MAINMENU);
    return true;
}

bool screen_replay(SDL_Surface* surface, int, int, const Uint8* keys) {
    screen_timer++;
    if (current_game == nullptr || replay_file == nullptr) {
        session_end();
        screen_go(STATE_REPLAYBROWSER);
        return true;
    }
    // Switched before the frame is played, so that a pause takes effect in the same step as its
    // key.
    if (key_pressed(keys, key_pause)) game_paused = !game_paused;
    int result = replay_viewer_frame(surface, keys, game_paused);
    if (game_paused) {
        dim(surface, 0.5f);
        font_print(160, 104, "PAUSE", surface);
    }
    font_print_right(320, 0, format_replay_time(level_frames).c_str(), surface);
    if (replay_viewer.speed > 1) font_print_right(320, 10, replay_viewer.speed == 2 ? "2X" : "4X", surface);
    // Bit 32 of the timer makes the word blink: shown while the timer is 1 to 31, hidden from 32
    // to 63, shown again from 64.
    if ((screen_timer & 32) == 0) font_print_centered(160, 230, "REPLAY", surface);
    // Held is enough: no new press is needed to leave.
    if (result != 0 || keys[SDLK_ESCAPE]) {
        session_end();
        replay_viewer_reset();
        screen_go(STATE_REPLAYBROWSER);
    }
    return true;
}
