// The title menu's own state: the attract-mode demo behind the title picture.
#pragma once

extern int menu_idle_frames;  // steps at rest without a demo
extern bool demo_playing;
extern int title_alpha;       // 0..255; kept when the menu is left

constexpr int DEMO_IDLE_FRAMES = 256;  // a demo starts after this many steps at rest
constexpr int DEMO_COUNT = 4;          // demos/demo1.rpl .. demo4.rpl
