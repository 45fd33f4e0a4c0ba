// SPDX-License-Identifier: GPL-3.0-or-later
// The attract mode: a demo after 256 steps at rest, played at the current
// bindings until its recorded end, the title fading under it, and the menu
// carrying on when a demo is missing or refused.
#include <gtest/gtest.h>

#include "support/run_folder.h"

using run_folder::Folder;
using run_folder::replay_bytes;

namespace {

const std::vector<int> IDLE = {0, 0, 0, 0, 0, 0, 0};
const std::vector<int> UP = {1, 0, 0, 0, 0, 0, 0};

// The same demo under all four numbers, so whichever is drawn is known.
void write_demos(const std::string& bytes) {
    for (int n = 1; n <= 4; n++) write_text_file("demos/demo" + std::to_string(n) + ".rpl", bytes);
}

std::vector<std::vector<int>> records(int count, int last_result) {
    std::vector<std::vector<int>> r(count, UP);
    if (last_result != 0) r.back()[6] = last_result;
    return r;
}

// Menu at rest after its first resting frame.
void menu_at_rest(Folder& f) {
    screen_state = STATE_MAINMENU;
    f.rest();
    ASSERT_EQ(menu_idle_frames, 1);
}

}  // namespace

TEST(MenuDemo, StartsAfter256FramesAtRestAndEndsOnItsRecordedResult) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> records;
        int frames;  // steps the demo runs
    };
    const Case cases[] = {
        // Ended by its last result byte, whatever the Game computes.
        {"terminated", records(10, 1), 10},
        {"ended by escape", records(3, 3), 3},
        // A file that stops without a result ends at its end.
        {"cut short", records(5, 0), 6},
    };
    for (const Case& c : cases) {
        Folder f;
        write_demos(replay_bytes("cave.map", 40, 2, c.records));
        chosen_ship = 1;
        current_level = 1;
        menu_at_rest(f);
        for (int i = 2; i <= 255; i++) f.step();
        EXPECT_FALSE(demo_playing) << c.what;
        EXPECT_EQ(menu_idle_frames, 255);
        f.step();
        ASSERT_TRUE(demo_playing) << c.what;
        ASSERT_NE(current_game, nullptr);
        EXPECT_NE(replay_file, nullptr);
        EXPECT_EQ(menu_idle_frames, 0);
        EXPECT_EQ(title_alpha, 255);
        // The ship screen later starts from the demo's ship.
        EXPECT_EQ(chosen_ship, 2);
        EXPECT_EQ(current_level, 0);

        int ran = 0;
        while (demo_playing && ran < 100) {
            int alpha = title_alpha;
            f.step();
            ran++;
            EXPECT_EQ(background_picture->format->alpha, alpha);
            if (demo_playing) {
                EXPECT_EQ(title_alpha, alpha - 1);
                EXPECT_EQ(menu_idle_frames, 0);
            } else {
                EXPECT_EQ(title_alpha, alpha + 2);  // back up at once
            }
        }
        EXPECT_EQ(ran, c.frames) << c.what;
        EXPECT_EQ(current_game, nullptr);
        EXPECT_EQ(replay_file, nullptr);

        // The next one comes 256 frames after the last ended, the ending
        // frame counted.
        EXPECT_EQ(menu_idle_frames, 1);
        for (int i = 2; i <= 255; i++) f.step();
        EXPECT_FALSE(demo_playing);
        f.step();
        EXPECT_TRUE(demo_playing) << c.what;
    }
}

TEST(MenuDemo, MissingOrRefusedDemosAreSkippedAndTriedAgain) {
    const std::string refused[] = {
        "",                                                           // missing
        replay_bytes("cave.map", 40, 3, records(5, 1)),               // no such ship
        replay_bytes("../vexorb.cfg", 40, 1, records(5, 1)),          // outside maps/
        replay_bytes("cave.map", 40, 1, records(5, 1)).substr(0, 100),  // short header
    };
    for (const std::string& bytes : refused) {
        Folder f;
        if (!bytes.empty()) write_demos(bytes);
        chosen_ship = 0;
        menu_at_rest(f);
        for (int round = 0; round < 2; round++) {
            for (int i = 0; i < 256; i++) f.step();
            EXPECT_FALSE(demo_playing);
            EXPECT_EQ(current_game, nullptr);
            EXPECT_EQ(replay_file, nullptr);
            EXPECT_EQ(chosen_ship, 0);
        }
        // The menu still answers.
        f.step({'k'});
        f.steps_until_leaving(40);
        EXPECT_EQ(screen_state, STATE_REDEFINEKEYS);
    }
}

TEST(MenuDemo, KeepsPlayingThroughTheFadeOutAndIsDiscardedAfterIt) {
    Folder f;
    write_demos(replay_bytes("cave.map", 40, 0, records(200, 1)));
    menu_at_rest(f);
    for (int i = 2; i <= 256; i++) f.step();
    ASSERT_TRUE(demo_playing);
    f.step();
    f.step();
    f.step({'i'});
    long played = std::ftell(replay_file);
    for (int i = 0; i < 29; i++) f.step();
    ASSERT_EQ(screen_state, STATE_MAINMENU);
    EXPECT_TRUE(demo_playing);
    EXPECT_EQ(std::ftell(replay_file), played + 29 * 7);
    f.step();
    EXPECT_EQ(screen_state, STATE_INSTRUCTIONS);
    EXPECT_FALSE(demo_playing);
    EXPECT_EQ(current_game, nullptr);
    EXPECT_EQ(replay_file, nullptr);
}

TEST(MenuDemo, FlightKeysReachTheGameAtTheCurrentBindings) {
    Folder f;
    // Thrust all the way: the ship climbs instead of falling.
    write_demos(replay_bytes("cave.map", 40, 1, records(60, 1)));
    key_thrust = 'w';
    menu_at_rest(f);
    for (int i = 2; i <= 256; i++) f.step();
    ASSERT_TRUE(demo_playing);
    int start_y = current_game->ship_y;
    for (int i = 0; i < 50; i++) f.step();
    ASSERT_NE(current_game, nullptr);
    EXPECT_LT(current_game->ship_y, start_y);
    EXPECT_LT(current_game->fuel, 40 * SHIP_FUEL_UNIT[1]);
}
