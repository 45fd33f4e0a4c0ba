// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/levelselect.h"

#include <cstdio>
#include <string>

#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "gfx/pixel.h"
#include "packs/pack.h"
#include "replay/replay_file.h"
#include "replay/replay_time.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/goals_draw.h"
#include "screens/level_preview.h"
#include "screens/screens.h"
#include "shell/keys.h"

// Runs the level list one step at a time. The first step loads the backdrop, works out one row per
// level and picks the row to start on; each step then builds at most one missing preview, draws
// the list and panel, and passes the key handler to fade_frame. That handler moves the selection
// or asks to leave through fade_leave, and the change of screen waits until fade_frame returns
// true. Drawing and keys share level_select, whose rows are indexed by the same level number as
// the pack's level tables, so the rows must be read before anything is drawn.
LevelSelectState level_select;

namespace {

// Passed to fade_leave and compared with screen_choice once the fade is over.
enum SelectChoice { SELECT_BACK = 0, SELECT_PLAY = 1 };

// The list on the left, the chosen level's preview and figures on the right.
constexpr int LIST_TOP = 30;
// Twelve rows of 13 pixels from LIST_TOP end at 186, which leaves y 188 for the page line.
constexpr int ROW_PITCH = 13;
constexpr int LIST_RIGHT = 204;
// At six pixels a character, 26 characters from x 34 end at 190, just left of the medal at 197.
constexpr int TITLE_CHARS = 26;
constexpr int PANEL_X = 210;
constexpr int PANEL_TEXT_X = 212;
constexpr int PANEL_CHARS = 17;
constexpr float SHUT_DIM = 0.4f;
constexpr int REFUSED_HINT_STEPS = 110;  // two seconds

int page_of(int level) { return level / LEVELS_PER_PAGE; }
// Rounds up, so 25 levels make (25 + 11) / 12 = 3 pages; an empty pack still counts as one.
int page_count() { return level_count <= 0 ? 1 : (level_count + LEVELS_PER_PAGE - 1) / LEVELS_PER_PAGE; }

std::string title_of(int level) {
    std::string title = level_name[level];
    while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
    return title;
}

// The furthest level the ship may start: where the player left off.
int furthest_startable() {
    // The highest startable row wins even if a lower one is shut. With none startable, or no rows
    // at all, the answer is 0, so users of the selection still check its range.
    int last = 0;
    for (int i = 0; i < (int)level_select.rows.size(); i++)
        if (level_select.rows[i].startable) last = i;
    return last;
}

// Stops at either end instead of wrapping: with 25 levels, a page down from 20 aims at 32 and
// lands on 24. In an empty pack the upper limit is -1, and the selection is left alone.
void select_move(int by) {
    int to = level_select.selected + by;
    if (to < 0) to = 0;
    if (to > level_count - 1) to = level_count - 1;
    if (to >= 0) level_select.selected = to;
}

void select_keys(const Uint8* keys) {
    // A key that is also the bound fire key only fires.
    auto pressed = [&](int code) { return code != key_fire && key_pressed(keys, code); };
    if (pressed(SDLK_UP)) select_move(-1);
    if (pressed(SDLK_DOWN)) select_move(1);
    if (pressed(SDLK_LEFT) || pressed(SDLK_PAGEUP)) select_move(-LEVELS_PER_PAGE);
    if (pressed(SDLK_RIGHT) || pressed(SDLK_PAGEDOWN)) select_move(LEVELS_PER_PAGE);
    if (pressed(SDLK_ESCAPE)) fade_leave(SELECT_BACK);
    // Fire is tested directly because pressed() filters it out. A shut level, or a selection
    // outside the rows, starts the hint instead of the fade.
    if (key_pressed(keys, key_fire) || pressed(SDLK_SPACE)) {
        int s = level_select.selected;
        if (s >= 0 && s < (int)level_select.rows.size() && level_select.rows[s].startable)
            fade_leave(SELECT_PLAY);
        else
            level_select.refused_steps = REFUSED_HINT_STEPS;
    }
}

void draw_row(SDL_Surface* surface, int level, int y) {
    const LevelRow& row = level_select.rows[level];
    if (level == level_select.selected) {
        SDL_Rect strip = {2, (Sint16)(y - 2), LIST_RIGHT - 2, 11};
        SDL_FillRect(surface, &strip, SDL_MapRGB(surface->format, 255, 0, 0));
    }
    draw_level_mark(surface, 6, y + 1, row.mark);
    char number[16];
    std::snprintf(number, sizeof number, "%2i", level + 1);
    font_print(16, y, number, surface);
    std::string title = title_of(level);
    // A title of 30 characters keeps its first 25 and gets a full stop, 26 in all.
    if ((int)title.size() > TITLE_CHARS) title = title.substr(0, TITLE_CHARS - 1) + ".";
    font_print(34, y, title.c_str(), surface);
    draw_medal(surface, LIST_RIGHT - 7, y + 3, row.medal);
    // Dimmed last, so that the red strip, mark, text and medal all darken together.
    if (!row.startable) {
        SDL_Rect shut = {2, (Sint16)(y - 2), LIST_RIGHT - 2, 11};
        dim(surface, SHUT_DIM, &shut);
    }
}

// The title cut into lines of at most width characters, at spaces if it can.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string rest = text;
    while ((int)rest.size() > width) {
        // The search starts at index width itself, so a space right after a full line still allows
        // a line of exactly width characters.
        size_t cut = rest.rfind(' ', width);
        // Without a usable space the word is cut hard. A cut at 0 would add an empty line, and a
        // cut above 0 makes rest shorter on every pass, so the loop ends.
        if (cut == std::string::npos || cut == 0) cut = width;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
    }
    lines.push_back(rest);
    return lines;
}

void draw_panel(SDL_Surface* surface) {
    int s = level_select.selected;
    if (s < 0 || s >= (int)level_select.rows.size()) return;
    const LevelRow& row = level_select.rows[s];
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    SDL_Rect box = {PANEL_X + 1, LIST_TOP - 1, PREVIEW_WIDTH, PREVIEW_HEIGHT};
    SDL_FillRect(surface, &box, 0);
    // Fetched only when ready, so drawing does not build a preview; until then the box stays
    // black.
    SDL_Surface* preview =
        level_preview_ready(level_map_file[s]) ? level_preview(level_map_file[s]) : nullptr;
    if (preview != nullptr) SDL_BlitSurface(preview, nullptr, surface, &box);
    draw_rect_outline(surface, PANEL_X, LIST_TOP - 2, PREVIEW_WIDTH + 1, PREVIEW_HEIGHT + 1, white);
    if (!row.startable) {
        // A fresh rectangle, because SDL_BlitSurface writes the clipped area back into box.
        SDL_Rect inside = {PANEL_X + 1, LIST_TOP - 1, PREVIEW_WIDTH, PREVIEW_HEIGHT};
        dim(surface, SHUT_DIM, &inside);
        font_print_centered(PANEL_X + 1 + PREVIEW_WIDTH / 2, LIST_TOP + PREVIEW_HEIGHT / 2 - 4, "NOT REACHED",
                            surface);
    }
    int y = LIST_TOP + PREVIEW_HEIGHT + 6;
    char heading[24];
    std::snprintf(heading, sizeof heading, "LEVEL %i", s + 1);
    font_print(PANEL_TEXT_X, y, heading, surface);
    y += 10;
    std::vector<std::string> lines = wrap(title_of(s), PANEL_CHARS);
    // Each printed title line pushes the figures below down by 8 pixels; the limit of three keeps
    // them from sliding further.
    for (size_t i = 0; i < lines.size() && i < 3; i++, y += 8)
        font_print(PANEL_TEXT_X, y, lines[i].c_str(), surface);
    y += 6;
    // A negative best_frames means there is no best time to format.
    std::string best =
        "BEST " + (row.best_frames >= 0 ? format_replay_time(row.best_frames) : std::string("--"));
    font_print(PANEL_TEXT_X, y, best.c_str(), surface);
    y += 10;
    std::string par = row.par_seconds == PAR_UNWINNABLE ? "PAR  NONE" : "PAR  " + par_text(row.par_seconds);
    font_print(PANEL_TEXT_X, y, par.c_str(), surface);
    y += 12;
    if (row.medal != MEDAL_NONE) {
        draw_medal(surface, PANEL_TEXT_X + 3, y + 3, row.medal);
        font_print(PANEL_TEXT_X + 10, y, medal_name(row.medal), surface);
    } else if (row.par_seconds == PAR_UNWINNABLE) {
        font_print(PANEL_TEXT_X, y, "NO MEDAL", surface);
    }
    y += 12;
    // The mark is tested before startable, so NOT REACHED needs both a missing mark and a shut
    // level.
    const char* state = row.mark == MARK_DONE      ? "DONE"
                        : row.mark == MARK_REACHED ? "REACHED"
                        : row.startable            ? "OPEN"
                                                   : "NOT REACHED";
    font_print(PANEL_TEXT_X, y, state, surface);
}

void draw_select(SDL_Surface* surface) {
    std::string heading = std::string("SELECT LEVEL - ") + ship_full_name(chosen_ship);
    font_print_centered(160, 6, heading.c_str(), surface);
    std::string pack = goals_table().title_of(pack_file_name);
    if (pack.empty()) pack = pack_file_name;
    font_print_centered(160, 16, pack.c_str(), surface);
    // The page follows from the selection alone: level index 14 is on page 1, which lists indexes
    // 12 to 23 or stops at the pack's last row.
    int page = page_of(level_select.selected);
    for (int i = 0; i < LEVELS_PER_PAGE; i++) {
        int level = page * LEVELS_PER_PAGE + i;
        if (level >= (int)level_select.rows.size()) break;
        draw_row(surface, level, LIST_TOP + ROW_PITCH * i);
    }
    if (page_count() > 1) {
        char pages[32];
        std::snprintf(pages, sizeof pages, "PAGE %i/%i", page + 1, page_count());
        font_print_centered(LIST_RIGHT / 2, LIST_TOP + ROW_PITCH * LEVELS_PER_PAGE + 2, pages, surface);
    }
    draw_panel(surface);
    if (level_select.refused_steps > 0) {
        // Counted down while drawing, so the hint lasts for that many drawn steps.
        level_select.refused_steps--;
        font_print_centered(160, 214, "WIN THE LEVEL BEFORE IT OR TYPE ITS CODE", surface);
    } else {
        font_print_centered(160, 214, "FIRE - PLAY THE LEVEL   ESC - BACK", surface);
    }
    font_print_centered(160, 226,
                        page_count() > 1 ? "CURSOR KEYS - CHOOSE  PGUP/PGDN - PAGE" : "CURSOR KEYS - CHOOSE",
                        surface);
}

// One preview a step, the chosen level's first, then the rest of its page.
void make_one_preview() {
    // Returning after a single build spreads a full page over up to twelve steps. The selection is
    // checked anew each time, so moving it puts the new level's preview ahead of the others.
    int s = level_select.selected;
    if (s >= 0 && s < level_count && !level_preview_ready(level_map_file[s])) {
        level_preview(level_map_file[s]);
        return;
    }
    int first = page_of(s) * LEVELS_PER_PAGE;
    for (int level = first; level < first + LEVELS_PER_PAGE && level < level_count; level++) {
        if (!level_preview_ready(level_map_file[level])) {
            level_preview(level_map_file[level]);
            return;
        }
    }
}

}  // namespace

void level_select_read_rows() {
    // assign replaces every old row with defaults, so nothing from another ship or pack remains; a
    // negative count gives no rows.
    level_select.rows.assign(level_count > 0 ? level_count : 0, LevelRow());
    for (int i = 0; i < (int)level_select.rows.size(); i++) {
        LevelRow& row = level_select.rows[i];
        row.mark = level_mark(i, chosen_ship);
        row.startable = level_startable(i, chosen_ship);
        // level_medal also fills in the best time and the par through the two pointers.
        row.medal = level_medal(i, chosen_ship, &row.best_frames, &row.par_seconds);
    }
}

bool screen_levelselect(SDL_Surface* surface, int, int, const Uint8* keys) {
    if (screen_timer == 0) {
        backdrop_load(TITLE_PICTURE_PATH);
        level_select_read_rows();
        // A level just chosen by its code, else where the player left off.
        bool by_code = current_level > 0 && current_level < (int)level_select.rows.size() &&
                       level_select.rows[current_level].startable;
        // The rows have to be read by now, as both choices look at startable. A current_level of 0
        // does not count as typed and falls back to the furthest startable level.
        level_select.selected = by_code ? current_level : furthest_startable();
        level_select.refused_steps = 0;
    }
    // Comes before drawing, so a newly chosen level's preview can show in the same step.
    make_one_preview();
    backdrop_draw(surface);
    dim(surface, 0.35f);
    draw_select(surface);
    if (fade_frame(surface, keys, select_keys)) {
        backdrop_free();
        level_previews_release_sheet();
        if (screen_choice == SELECT_PLAY) {
            // A new game from that level on, as its code would start it.
            current_level = level_select.selected;
            // The numbered replays go together with their counter, so the new game numbers from 0
            // again.
            delete_numbered_replays();
            replay_number = 0;
            screen_go(STATE_LEVELINTRO);
        } else {
            screen_go(STATE_CHOOSESHIP);
        }
    }
    return true;
}
