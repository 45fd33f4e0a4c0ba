// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the level pack from the files in "maps/".
#include "screens/choosepack.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "packs/pack.h"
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
}

namespace {

char* copy_text(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void list_packs() {
    pack_list.clear();
    for (const std::string& name : dir_list("maps", ".lp")) {
        // A name that cannot be held whole as the pack name is not offered.
        if (name.size() > (size_t)PACK_NAME_SIZE - 1) continue;
        pack_list.add(copy_text(name));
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
        y += 8;
        i++;
    }
    if (!choose_pack.refused.empty()) {
        // Above the list, clear of its rows however many there are.
        std::string line = choose_pack.refused + " CANNOT BE READ";
        font_print_centered(width / 2, height / 2 - 44, line.c_str(), surface);
        font_print_centered(width / 2, height / 2 - 36, "THE PACK IN USE STAYS", surface);
    }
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
