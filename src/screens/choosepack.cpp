// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the level pack from the files in "maps/".
#include "screens/choosepack.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "packs/goals_table.h"
#include "packs/pack.h"
#include "replay/progress.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/screens.h"
#include "shell/keys.h"
#include "util/dir_list.h"

ChoosePackState choose_pack;

void choose_pack_reset() {
    pack_list.clear();
    pack_selected = 0;
    choose_pack.refused.clear();
    choose_pack.summaries.clear();
}

PackSummary pack_summary(const std::string& name) {
    PackSummary s;
    s.title = goals_table().title_of(name);
    std::vector<PackFileLevel> levels = pack_file_levels("maps/" + name);
    s.levels = (int)levels.size();
    const ProgressTable& progress = progress_table();
    for (const PackFileLevel& level : levels) {
        bool done = false;
        for (int ship = 0; ship < 3; ship++)
            done = done || progress.get(name, level.map_file, ship) == MARK_DONE;
        s.done += done ? 1 : 0;
    }
    return s;
}

namespace {

char* copy_text(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void list_packs() {
    pack_list.clear();
    choose_pack.summaries.clear();
    for (const std::string& name : dir_list("maps", ".lp")) {
        // A name that cannot be held whole as the pack name is not offered.
        if (name.size() > (size_t)PACK_NAME_SIZE - 1) continue;
        pack_list.add(copy_text(name));
        choose_pack.summaries.push_back(pack_summary(name));
    }
    pack_selected = 0;
    choose_pack.refused.clear();
}

// A player's own pack may be damaged: it is read here, and when it cannot
// be, the pack in use stays and the screen says so instead of the game ending.
bool take_pack(const char* name) {
    PackTables previous = pack_tables;
    pack_choose(name);
    if (pack_load()) return true;
    std::string path = std::string("maps/") + name;
    std::string why = pack_file_problem(path);
    std::fprintf(stderr, "vexorb: cannot read the level pack %s: %s\n", path.c_str(),
                 why.empty() ? "it changed while it was read" : why.c_str());
    pack_tables = previous;
    choose_pack.refused = name;
    return false;
}

void pack_keys(const Uint8* keys) {
    if (key_pressed(keys, key_fire)) {
        // With no pack to take, fire leaves as Escape does and the pack stays.
        const char* name = pack_list.at(pack_selected);
        if (name == nullptr || take_pack(name)) fade_leave(0);
    }
    if (key_pressed(keys, SDLK_ESCAPE)) fade_leave(0);
    if (key_pressed(keys, SDLK_UP) && pack_selected > 0) pack_selected--;
    if (key_pressed(keys, SDLK_DOWN) && pack_selected < pack_list.length() - 1) pack_selected++;
}

constexpr float SIDE_DIM = 0.7f;

std::string levels_text(const PackSummary& s) {
    if (s.levels == 0) return "NO LEVELS";
    return std::to_string(s.levels) + (s.levels == 1 ? " LEVEL" : " LEVELS");
}

// The title left of the centred name and the count right of it, each only
// where it fits beside the name.
void draw_beside(SDL_Surface* surface, int width, int y, const char* name, const PackSummary& s,
                 bool selected) {
    int half = FONT_GLYPH_WIDTH * (int)std::strlen(name) / 2;
    int title_end = width / 2 - half - 2 * FONT_GLYPH_WIDTH;
    // Beside an unselected name they stand back, so the names still lead.
    SDL_Rect left = {0, (Sint16)y, (Uint16)(title_end > 0 ? title_end : 0), 8};
    if (!s.title.empty() && title_end - FONT_GLYPH_WIDTH * (int)s.title.size() >= 2) {
        font_print_right(title_end, y, s.title.c_str(), surface);
        if (!selected) dim(surface, SIDE_DIM, &left);
    }
    std::string count = levels_text(s);
    int count_start = width / 2 + half + 2 * FONT_GLYPH_WIDTH;
    if (count_start + FONT_GLYPH_WIDTH * (int)count.size() <= width - 2) {
        font_print(count_start, y, count.c_str(), surface);
        SDL_Rect right = {(Sint16)count_start, (Sint16)y, (Uint16)(width - count_start), 8};
        if (!selected) dim(surface, SIDE_DIM, &right);
    }
}

// The highlighted pack in full above the list: its title, size and how
// much of it is won.
void draw_selected_summary(SDL_Surface* surface, int width) {
    if (pack_selected < 0 || pack_selected >= (int)choose_pack.summaries.size()) return;
    const PackSummary& s = choose_pack.summaries[pack_selected];
    const char* name = pack_list.at(pack_selected);
    std::string heading = !s.title.empty() ? s.title : name != nullptr ? name : "";
    font_print_centered(width / 2, 56, heading.c_str(), surface);
    std::string figures = levels_text(s);
    if (s.levels > 0) figures += ", " + std::to_string(s.done) + " DONE";
    font_print_centered(width / 2, 68, figures.c_str(), surface);
}

void draw_packs(SDL_Surface* surface, int width, int height) {
    font_print_centered(width / 2, height / 2 - 24, "CHOOSE LEVEL-PACK:", surface);
    int y = height / 2 - 8;
    int i = 0;
    List<char> view(pack_list);
    char* name = nullptr;
    while (view.iterate(name)) {
        // Rows past the bottom edge are not drawn; the list does not scroll.
        if (y >= height) break;
        if (i == pack_selected) {
            SDL_Rect strip = {0, (Sint16)y, (Uint16)width, 8};
            SDL_FillRect(surface, &strip, SDL_MapRGB(surface->format, 255, 0, 0));
        }
        font_print_centered(width / 2, y, name, surface);
        if (i < (int)choose_pack.summaries.size())
            draw_beside(surface, width, y, name, choose_pack.summaries[i], i == pack_selected);
        y += 8;
        i++;
    }
    if (!choose_pack.refused.empty()) {
        // At the top, clear of the selected pack's summary and of the list
        // however many rows it has.
        std::string line = choose_pack.refused + " CANNOT BE READ";
        // On black, so it reads over the brightest part of the title picture.
        int half =
            FONT_GLYPH_WIDTH * (int)std::max(line.size(), std::strlen("THE PACK IN USE STAYS")) / 2 + 6;
        SDL_Rect band = {(Sint16)(width / 2 - half), 20, (Uint16)(2 * half), 24};
        SDL_FillRect(surface, &band, SDL_MapRGB(surface->format, 0, 0, 0));
        font_print_centered(width / 2, 24, line.c_str(), surface);
        font_print_centered(width / 2, 34, "THE PACK IN USE STAYS", surface);
    }
    draw_selected_summary(surface, width);
}

}  // namespace

bool screen_choosepack(SDL_Surface* surface, int width, int height, const Uint8* keys) {
    if (screen_timer == 0) {
        backdrop_load(TITLE_PICTURE_PATH);
        list_packs();
    }
    backdrop_draw(surface);
    dim(surface, 0.5f);
    draw_packs(surface, width, height);
    // The title picture stays loaded; the menu replaces it with its own.
    if (fade_frame(surface, keys, pack_keys)) screen_go(STATE_MAINMENU);
    return true;
}
