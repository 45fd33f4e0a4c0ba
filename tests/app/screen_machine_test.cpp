// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "packs/pack.h"
#include "shell/globals.h"
#include "app/screen_machine.h"
#include "support/temp_dir.h"

namespace {

// Runs the screen machine without a window: step() passes one key snapshot and a plain 320x240
// surface through a single cycle. The machine keeps its state in globals, so they are reset both
// before and after each test.
class ScreenMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_globals();
        saved_count_ = level_count;
        level_count = 1;  // a pack is loaded
        screen_state = STATE_GAMEOVER;  // a screen that only prints texts
        std::memset(keys_, 0, sizeof keys_);
        surface_ = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    }
    void TearDown() override {
        SDL_FreeSurface(surface_);
        level_count = saved_count_;
        reset_globals();
    }
    bool step() { return screen_cycle_keys(surface_, 320, 240, keys_); }
    SDL_Surface* surface_ = nullptr;
    Uint8 keys_[KEY_COUNT];
    int saved_count_ = -1;
};

// A press is the change from up to down: the key is down in the current snapshot and up in
// previous_keys, which each successful step overwrites with the snapshot it was given. Key 32
// therefore counts again only after a step that saw it released.
TEST_F(ScreenMachineTest, KeyHeldAcrossStepsIsPressedOnlyInTheFirst) {
    keys_[32] = 1;
    EXPECT_TRUE(key_pressed(keys_, 32));
    ASSERT_TRUE(step());
    EXPECT_EQ(previous_keys[32], 1);
    EXPECT_FALSE(key_pressed(keys_, 32));
    keys_[32] = 0;
    ASSERT_TRUE(step());
    keys_[32] = 1;
    EXPECT_TRUE(key_pressed(keys_, 32));
}

// KEY_COUNT is the first index past the array, so the two calls probe just outside either end.
TEST_F(ScreenMachineTest, KeyCodesOutsideTheArrayAreNeverPressed) {
    EXPECT_FALSE(key_pressed(keys_, -1));
    EXPECT_FALSE(key_pressed(keys_, KEY_COUNT));
}

// A level_count of -1 means no pack is loaded, and the empty temporary folder has none to offer.
TEST_F(ScreenMachineTest, UnreadablePackEndsTheProgramBeforeAnyScreen) {
    TempDir dir;
    ScopedChdir cd(dir.path());
    ASSERT_TRUE(cd.ok());
    level_count = -1;
    keys_[32] = 1;
    EXPECT_FALSE(step());
    EXPECT_EQ(level_count, -1);
    EXPECT_EQ(previous_keys[32], 0);  // the snapshot is not taken over
}

}  // namespace
