// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstring>

#include "packs/pack.h"
#include "replay/best_time.h"
#include "replay/replay_browser.h"
#include "screens/backdrop.h"
#include "screens/choosepack.h"
#include "screens/mainmenu.h"
#include "screens/text_entry.h"
#include "shell/globals.h"
#include "app/state_reset.h"

namespace {

char* copy_of(const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// One value changed in every screen's and subsystem's state, the way a
// session of play leaves them; one call puts all of them back.
TEST(StateReset, OneCallPutsEveryScreenAndSubsystemBack) {
    screen_state = STATE_GAME;
    screen_timer = 17;
    scale_factor = 3;
    previous_keys[40] = 1;
    level_stats[2] = 9;
    key_fire = 99;
    level_count = 5;
    std::strcpy(pack_file_name, "other.lp");
    level_map_file[4] = "deep.map";
    level_fuel[4] = 30;
    replay_list.add(copy_of("a.rpl"));
    replay_source = REPLAY_SOURCE_BEST;
    replay_list_selected = 4;
    replay_list_stale = false;
    replay_info_cache.reads = 7;
    previous_best_frames = 500;
    pack_list.add(copy_of("b.lp"));
    pack_selected = 2;
    text_entry_start("NAME");
    menu_idle_frames = 100;
    demo_playing = true;
    title_alpha = 255;
    background_picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0, 0, 0, 0);

    reset_all_state();

    EXPECT_EQ(screen_state, STATE_PRESENTS);
    EXPECT_EQ(screen_timer, 0);
    EXPECT_EQ(scale_factor, 1);
    EXPECT_EQ(previous_keys[40], 0);
    EXPECT_EQ(level_stats[2], 0);
    EXPECT_EQ(key_fire, 32);
    EXPECT_EQ(level_count, -1);
    EXPECT_STREQ(pack_file_name, "vexorb.lp");
    EXPECT_EQ(level_map_file[4], "");
    EXPECT_EQ(level_fuel[4], 0);
    EXPECT_TRUE(replay_list.is_empty());
    EXPECT_EQ(replay_source, REPLAY_SOURCE_RECORDED);
    EXPECT_EQ(replay_list_selected, 0);
    EXPECT_TRUE(replay_list_stale);
    EXPECT_EQ(replay_info_cache.reads, 0);
    EXPECT_EQ(previous_best_frames, -1);
    EXPECT_TRUE(pack_list.is_empty());
    EXPECT_EQ(pack_selected, 0);
    EXPECT_EQ(text_length, 0);
    EXPECT_STREQ(text_buffer, "");
    EXPECT_EQ(menu_idle_frames, 0);
    EXPECT_FALSE(demo_playing);
    EXPECT_EQ(title_alpha, 0);
    EXPECT_EQ(background_picture, nullptr);  // freed, not forgotten (the sanitizer build sees a leak)
}

}  // namespace
