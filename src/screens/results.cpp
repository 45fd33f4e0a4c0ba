// SPDX-License-Identifier: GPL-3.0-or-later
// The screens after a level: its results, game over (after Escape) and the
// end of the pack. All three print on black.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/font.h"
#include "packs/goals_table.h"
#include "packs/pack.h"
#include "play/game.h"
#include "replay/best_time.h"
#include "replay/progress.h"
#include "replay/replay_time.h"
#include "screens/fade.h"
#include "screens/goals_draw.h"
#include "screens/results.h"
#include "screens/screens.h"
#include "shell/globals.h"
#include "shell/keys.h"

namespace {

// Draws the level-completed, game-over and end-of-pack screens and picks the screen that follows.
// Two of them get their text from functions that return lines with their y, so the wording is kept
// apart from the drawing. Keys store a choice through fade_leave, and the screen reads it back
// from screen_choice when the fade has run. The CHOICE_ numbers overlap between screens, so a
// value means something only on the screen that set it.
constexpr int CHOICE_CONTINUE = 0;
constexpr int CHOICE_REPEAT = 1;

// The attribute has the compiler check the calls: argument 1 is the format and the values start at
// argument 2.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 255 characters, and the terminator is always written.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

int initial_fuel() {
    // Both indexes are checked before the tables are read; outside either range the fuel counts as
    // 0.
    if (current_level < 0 || current_level >= PACK_MAX_LEVELS) return 0;
    if (chosen_ship < 0 || chosen_ship >= SHIP_TYPES) return 0;
    // The level's fuel is counted in units whose size depends on the ship: 5 units of 100 give
    // 500.
    return level_fuel[current_level] * SHIP_FUEL_UNIT[chosen_ship];
}

// Single precision, as the figure has always been worked out.
float shot_accuracy(int shots, int hits) {
    // Without shots there is nothing to divide by, and the accuracy is shown as 0.00%.
    if (shots == 0) return 0.0f;
    // Multiplying by 100.0f first makes the division a floating-point one: 1 hit in 3 shots gives
    // 33.33, where whole numbers would lose the fraction.
    return hits * 100.0f / shots;
}

}  // namespace

std::vector<ResultLine> levelcompleted_lines() {
    // -1 stands for no earlier best time and must not be formatted as one.
    std::string previous = previous_best_frames == -1
                               ? std::string("PREVIOUS HIGH: --")
                               : "PREVIOUS HIGH: " + format_replay_time(previous_best_frames);
    // level_stats is read by position: fuel used, fuel remaining, shots, hits, enemies destroyed.
    // Levels count from 0, so level 0 is printed as LEVEL 1.
    return {
        {88, format("LEVEL %i COMPLETED", current_level + 1)},
        {104, "TIME: " + format_replay_time(level_frames)},
        {112, previous},
        {128, format("FUEL, INITIAL: %i, USED: %i, REMAINING: %i", initial_fuel(), level_stats[0],
                     level_stats[1])},
        {136, format("SHOTS: %i, HITS: %i, ACCURACY: %.2f%%", level_stats[2], level_stats[3],
                     (double)shot_accuracy(level_stats[2], level_stats[3]))},
        {144, format("ENEMIES DESTROYED: %i", level_stats[4])},
        {160, "SPACE - CONTINUE"},
        {168, "R - REPEAT LEVEL"},
    };
}

ResultLine levelcompleted_par_line() {
    // Past the pack's levels there is no map file to look up. The empty text tells the caller to
    // print nothing.
    if (current_level < 0 || current_level >= level_count) return {184, ""};
    int par = goals_table().par_of(pack_file_name, level_map_file[current_level], chosen_ship);
    return {184, par >= 1 ? "PAR " + par_text(par) : ""};
}

bool screen_levelcompleted(SDL_Surface* surface, int, int, const Uint8* keys) {
    // Recorded on the first frame only, and before the lines are worked out. Later frames just
    // draw.
    if (screen_timer == 0) {
        best_time_update();
        progress_mark(current_level, chosen_ship, MARK_DONE);
    }

    for (const ResultLine& line : levelcompleted_lines())
        font_print_centered(160, line.y, line.text.c_str(), surface);
    ResultLine par = levelcompleted_par_line();
    if (!par.text.empty()) font_print_centered(160, par.y, par.text.c_str(), surface);

    fade_in_step(surface);
    // Keys count only while the fade rests, so a press during the fade-in does nothing.
    if (fade_resting()) {
        // R is tested second, so it wins when both are pressed.
        bool repeat = key_pressed(keys, 'r');
        if (repeat || key_pressed(keys, SDLK_SPACE)) fade_leave(repeat ? CHOICE_REPEAT : CHOICE_CONTINUE);
    }
    // No fade-out: the next screen starts from black by itself.
    if (screen_timer > FADE_STEPS) {
        if (screen_choice == CHOICE_REPEAT) {
            screen_go(STATE_LEVELINTRO);
        } else {
            // Raised before the test: in a pack of 10 levels, finishing level index 9 makes it 10,
            // which is no longer below level_count and leads to the end of the pack. Repeating
            // leaves the index as it is.
            current_level++;
            screen_go(current_level < level_count ? STATE_LEVELINTRO : STATE_ENDOFPACK);
        }
    }
    return true;
}

namespace {

constexpr int CHOICE_REPLAYS = 0;
constexpr int CHOICE_MENU = 1;

void gameover_keys(const Uint8* keys) {
    // Fire is tested second, so it wins when both are pressed.
    bool menu = key_pressed(keys, key_fire);
    if (menu || key_pressed(keys, 'r')) fade_leave(menu ? CHOICE_MENU : CHOICE_REPLAYS);
}

void endofpack_keys(const Uint8* keys) {
    if (key_pressed(keys, key_fire)) fade_leave(0);
}

}  // namespace

bool screen_gameover(SDL_Surface* surface, int, int, const Uint8* keys) {
    font_print_centered(160, 96, "GAME OVER", surface);
    font_print_centered(160, 104, "PRESS R TO VIEW THE REPLAYS", surface);
    if (fade_frame(surface, keys, gameover_keys))
        screen_go(screen_choice == CHOICE_REPLAYS ? STATE_REPLAYBROWSER : STATE_MAINMENU);
    return true;
}

std::vector<ResultLine> endofpack_lines(const char* pack_file) {
    // The comparison is exact, capitals included. The headings carry leading spaces because the
    // lines are printed from x = 16 and not centred.
    if (std::strcmp(pack_file, "levels.lp") == 0)
        return {
            {10, "                CONGRATULATIONS!"},
            {30, "YOU HAVE RECOVERED ALL THE STOLEN SPHERES!!"},
            {40, "YOU HAVE GIVEN THE HUMAN KIND ANOTHER CHANCE"},
            {50, "TO SURVIVE. BUT THIS IS NOT THE END, A WAR HAS"},
            {60, "STARTED BETWEEN THE HUMANS AND THE ALIEN RACE..."},
            {80, "MORE CHALLENGES AWAIT YOU IN VEXORB 3..."},
        };
    return {
        {10, "                CONGRATULATIONS!"},
        {30, "YOU HAVE FINISHED THIS LEVEL-PACK!!"},
        {40, "BUT..."},
        {50, "HAVE YOU ALREADY FINISHED ALL THE OTHER PACKS?"},
    };
}

bool screen_endofpack(SDL_Surface* surface, int, int, const Uint8* keys) {
    for (const ResultLine& line : endofpack_lines(pack_file_name))
        font_print(16, line.y, line.text.c_str(), surface);
    // Reached only by continuing after the last level, so the choice is 0.
    if (fade_frame(surface, keys, endofpack_keys) && screen_choice == 0) screen_go(STATE_MAINMENU);
    return true;
}
