// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include "play/play_fixture.h"
#include "replay/replay_browser.h"
#include "screens/records_fixture.h"
#include "support/replay_fixture.h"

namespace {

using replay_fixture::write_replay;

// The browser with replays that can really be flown: the game folder gets
// self-drawn tile sheets and a small cave.
class ReplayViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_EQ(unlink("graphics"), 0);
        mkdir("graphics", 0755);
        mkdir("maps", 0755);
        ASSERT_EQ(symlink(VEXORB_GAME_DIR "/graphics/tittle.pcx", "graphics/tittle.pcx"), 0);
        RgbImage colour, mask;
        play_fixture::draw_sheets(colour, mask);
        pcx_write("graphics/tiles.pcx", colour);
        pcx_write("graphics/tiles-mask.pcx", mask);
        play_fixture::MapText cave;
        cave.rows = {"#..........#", "#..........#", "#..........#", "#..........#",
                     "#....B.....#", "############"};
        write_text_file("maps/cave1.map", play_fixture::map_file_text(cave));
        write_replay("replays/first.rpl", "cave1.map", 100, 0, 80, 1);
        write_replay("replays/second.rpl", "cave1.map", 100, 2, 200, 3);
        screen_state = STATE_REPLAYBROWSER;
        run_until_timer(32);
    }
    // Space on the selected entry, then the fade-out up to the viewer.
    void view_selected() {
        step({32});
        for (int i = 0; i < 40 && screen_state == STATE_REPLAYBROWSER; i++) step();
    }
    // The label's pixels: white text in the bottom band.
    bool label_shown() {
        for (int y = 230; y < 238; y++)
            for (int x = 140; x < 180; x++)
                if (play_fixture::same(play_fixture::pixel_at(surface, x, y), {255, 255, 255})) return true;
        return false;
    }
};

TEST_F(ReplayViewTest, PlaysToTheRecordedEndWithItsShipAndClock) {
    press(SDLK_DOWN);
    chosen_ship = 1;
    view_selected();
    ASSERT_EQ(screen_state, STATE_REPLAY);
    EXPECT_EQ(chosen_ship, 2);  // the replay's ship
    EXPECT_EQ(level_frames, 0);
    ASSERT_NE(current_game, nullptr);
    int steps = 0;
    while (screen_state == STATE_REPLAY && steps < 1000) {
        step();
        steps++;
    }
    // An Escape replay plays to its last record.
    EXPECT_EQ(steps, 200);
    EXPECT_EQ(level_frames, 200);
    EXPECT_EQ(current_game, nullptr);
    EXPECT_EQ(replay_file, nullptr);
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
}

TEST_F(ReplayViewTest, LabelBlinksFromTheFirstStepAndPauseStopsTheClock) {
    view_selected();
    ASSERT_EQ(screen_state, STATE_REPLAY);
    for (int i = 1; i <= 31; i++) {
        step();
        ASSERT_TRUE(label_shown()) << i;
    }
    step();
    EXPECT_FALSE(label_shown());
    step({key_pause});
    EXPECT_TRUE(game_paused);
    int frames = level_frames;
    for (int i = 0; i < 20; i++) step();
    EXPECT_EQ(level_frames, frames);
    step({key_pause});
    EXPECT_FALSE(game_paused);
    EXPECT_EQ(level_frames, frames + 1);
}

TEST_F(ReplayViewTest, EscapeHeldLeavesAndSelectsTheFirstEntry) {
    press(SDLK_DOWN);
    view_selected();
    ASSERT_EQ(screen_state, STATE_REPLAY);
    // Held from the step before: no new press is needed.
    previous_keys[27] = 1;
    Uint8 keys[KEY_COUNT] = {0};
    keys[27] = 1;
    screen_cycle_keys(surface, 320, 240, keys);
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
    EXPECT_EQ(current_game, nullptr);
    step();
    EXPECT_EQ(replay_list_selected, 0);
    EXPECT_EQ(replay_list.length(), 2);
}

TEST_F(ReplayViewTest, ReplayThatCannotBePlayedKeepsTheBrowser) {
    // Ship byte 7: listed with "?", but never flown.
    write_replay("replays/aaa.rpl", "cave1.map", 100, 7, 20, 2);
    screen_timer = 0;
    run_until_timer(32);
    ASSERT_STREQ(replay_list.at(0), "aaa.rpl");
    chosen_ship = 1;
    view_selected();
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
    EXPECT_EQ(current_game, nullptr);
    EXPECT_EQ(chosen_ship, 1);
    // The same for a file that vanished after it was listed.
    run_until_timer(32);
    ASSERT_EQ(unlink("replays/aaa.rpl"), 0);
    view_selected();
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
    EXPECT_EQ(current_game, nullptr);
}

}  // namespace
