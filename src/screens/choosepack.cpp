// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the level pack from the files in "maps/".
#include "screens/choosepack.h"

#include <cstring>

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
}

void pack_keys(const Uint8* keys) {
    if (key_pressed(keys, key_fire)) {
        // With no pack to take, fire leaves as Escape does and the pack stays.
        const char* name = pack_list.at(pack_selected);
        if (name != nullptr) pack_choose(name);
        fade_leave(0);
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
