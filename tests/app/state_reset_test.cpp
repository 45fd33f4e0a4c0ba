// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <sys/stat.h>

#include <cstring>

#include "app/state_reset.h"
#include "packs/pack.h"
#include "replay/best_time.h"
#include "replay/replay_browser.h"
#include "screens/backdrop.h"
#include "screens/choosepack.h"
#include "screens/mainmenu.h"
#include "screens/text_entry.h"
#include "shell/config.h"
#include "shell/gamepad.h"
#include "shell/globals.h"
#include "shell/options.h"
#include "shell/video.h"
#include "support/sdl_leaks.h"
#include "support/temp_dir.h"
#include "util/cosmetic_random.h"

namespace {

// Makes a heap copy with one extra byte for the terminator. The tests never delete these copies:
// the pointer goes into a global list, which the reset has to empty.
char* copy_of(const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// One value changed in every screen's and subsystem's state, the way a
// session of play leaves them; one call puts all of them back.
TEST(StateReset, OneCallPutsEveryScreenAndSubsystemBack) {
    // Each value set directly here differs from the one expected after the reset, so a variable
    // that the reset skips shows up as a failure. The fire key, for instance, goes from 99 back to
    // 32, and the scale from 3 back to 1.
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
    // Here false is the changed value: after a reset the list counts as stale.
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
    // The resting value is -1 and not 0, because -1 is what marks that no pack has been loaded
    // yet.
    EXPECT_EQ(level_count, -1);
    EXPECT_STREQ(pack_file_name, "vexorb.lp");
    EXPECT_EQ(level_map_file[4], "");
    EXPECT_EQ(level_fuel[4], 0);
    EXPECT_TRUE(replay_list.is_empty());
    EXPECT_EQ(replay_source, REPLAY_SOURCE_RECORDED);
    EXPECT_EQ(replay_list_selected, 0);
    EXPECT_TRUE(replay_list_stale);
    EXPECT_EQ(replay_info_cache.reads, 0);
    // -1 stands apart from any real frame count, 0 included.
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

// The shell's own state, dirtied the way the game does it: options read
// from a file in another folder, a stick pushed, the display opened, random
// numbers drawn. One reset closes the display and puts all of it back.
TEST(StateReset, OneCallAlsoResetsOptionsPadDisplayAndRandomDraws) {
    TempDir dir;
    ScopedChdir cd(dir.path());
    ASSERT_TRUE(cd.ok());
    mkdir("conf", 0755);
    write_text_file("conf/options.cfg", "ghost 1\nmute 1\n");
    // Only the folder part matters here: no conf/vexorb.cfg is written, yet options_load finds the
    // options.cfg that lies beside that path. This is why config_path has to be set before the
    // call.
    config_path = "conf/vexorb.cfg";
    options_load();
    ASSERT_TRUE(options.ghost && options.mute);
    run_random.next();
    // Shows that the draw really moved the generator away from a fresh one; otherwise the equality
    // after the reset would prove nothing.
    ASSERT_NE(run_random, CosmeticRandom{});
    SDL_Event push = {};
    push.type = SDL_JOYAXISMOTION;
    push.jaxis.axis = 0;
    // SDL reports an axis as a signed 16-bit number, so this is a push of well over half way to
    // the negative side. The pad state keeps the raw value.
    push.jaxis.value = -20000;
    ASSERT_TRUE(gamepad_event(push));
    ASSERT_EQ(gamepad_state().axis_x, -20000);
    {
        // The inner braces limit this object to the opening of the display, so leaks made anywhere
        // else in the test still count.
        SdlStartLeaksIgnored sdl_start;
        window_surface = video_init(false);
    }
    ASSERT_NE(window_surface, nullptr);
    ASSERT_GT(video_current_layout().width, 0);

    reset_all_state();

    EXPECT_STREQ(config_path, "vexorb.cfg");
    EXPECT_FALSE(options.ghost);
    EXPECT_FALSE(options.mute);
    EXPECT_EQ(run_random, CosmeticRandom{});
    const PadState& pad = gamepad_state();
    EXPECT_EQ(pad.axis_x, 0);
    EXPECT_EQ(pad.axis_y, 0);
    EXPECT_EQ(pad.buttons, 0u);
    // These pointers must not outlive the display, since a surface kept after its closing would
    // dangle.
    EXPECT_EQ(window_surface, nullptr);
    EXPECT_EQ(screen_surface, nullptr);
    EXPECT_FALSE(audio_available);
    const VideoLayout& layout = video_current_layout();
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.height, 0);
    // The resting factor is 1, not 0 like the width and height beside it; scale_factor in the test
    // above rests at 1 as well.
    EXPECT_EQ(layout.factor, 1);
    EXPECT_FALSE(video_writes_window_pixels());
}

}  // namespace
