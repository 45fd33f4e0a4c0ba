// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu's own state: the attract-mode demo behind the title picture.
#pragma once

struct MainMenuState {
    int menu_idle_frames = 0;  // steps at rest without a demo
    bool demo_playing = false;
    int title_alpha = 0;       // 0..255; kept when the menu is left
};
extern MainMenuState main_menu;

// Puts the menu back and frees the picture it keeps at rest.
void main_menu_reset();

inline int& menu_idle_frames = main_menu.menu_idle_frames;
inline bool& demo_playing = main_menu.demo_playing;
inline int& title_alpha = main_menu.title_alpha;

constexpr int DEMO_IDLE_FRAMES = 256;  // a demo starts after this many steps at rest
constexpr int DEMO_COUNT = 4;          // demos/demo1.rpl .. demo4.rpl
