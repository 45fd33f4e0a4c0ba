// SPDX-License-Identifier: GPL-3.0-or-later
// I from the main menu: five pages, each fading in, waiting for the fire
// key and fading out. screen_timer runs 64 steps a page.
#include "gfx/font.h"
#include "gfx/picture_names.h"
#include "screens/backdrop.h"
#include "screens/fade.h"
#include "screens/instructions_text.h"
#include "screens/screens.h"
#include "shell/globals.h"
#include "shell/keys.h"

namespace {

constexpr int PAGE_STEPS = 64;

}  // namespace

bool screen_instructions(SDL_Surface* surface, int, int, const Uint8* keys) {
    if (screen_timer == 0) backdrop_load(TITLE_PICTURE_PATH);
    backdrop_draw(surface);
    dim(surface, 0.5f);

    // On the first step of every page but the first nothing is printed; that
    // step is black anyway.
    int page = screen_timer / PAGE_STEPS;
    if ((screen_timer % PAGE_STEPS != 0 || page == 0) && page < INSTRUCTION_PAGES) {
        const InstructionPage& lines = instruction_pages[page];
        for (int i = 0; i < lines.count; i++)
            font_print(INSTRUCTION_X, lines.lines[i].y, lines.lines[i].text, surface);
    }

    if (screen_timer % PAGE_STEPS < 32) {
        dim(surface, (screen_timer % PAGE_STEPS) / 32.0f);
        screen_timer++;
    }
    if (screen_timer % PAGE_STEPS == 32 && key_pressed(keys, key_fire)) screen_timer++;
    int p = screen_timer % PAGE_STEPS;
    if (p > 32) {
        dim(surface, (PAGE_STEPS - p) / 32.0f);
        screen_timer++;
        if (screen_timer == INSTRUCTION_PAGES * PAGE_STEPS) {
            backdrop_free();
            screen_go(STATE_MAINMENU);
        }
    }
    return true;
}
