// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "play/game.h"
#include "replay/replay_file.h"
#include "shell/globals.h"
#include "support/temp_dir.h"

namespace {

const std::string game_dir = std::string(VEXORB_GAME_DIR) + "/";

class ShippedDemo : public ::testing::TestWithParam<int> {
protected:
    std::string path() const { return game_dir + "demos/demo" + std::to_string(GetParam()) + ".rpl"; }
};

// Every demo behind the title menu is a completed level: if a map or the
// mask sheet changes so that a recorded flight no longer reaches the top,
// this fails and the demo script has to be flown again.
TEST_P(ShippedDemo, IsACompletedFlightOfAShippedLevel) {
    int ship = -1, frames = 0;
    char map_name[REPLAY_MAP_NAME_SIZE] = {};
    ASSERT_EQ(read_replay_info(path().c_str(), ship, frames, map_name), 2) << path();
    EXPECT_GE(ship, 0);
    EXPECT_LE(ship, 2);
    EXPECT_GT(frames, 500) << "a demo should show a real flight";
    struct stat st;
    EXPECT_EQ(stat((game_dir + "maps/" + map_name).c_str(), &st), 0) << map_name;
}

TEST_P(ShippedDemo, PlaysBackToTheSameEnd) {
    reset_globals();
    ScopedChdir cd(game_dir);
    ASSERT_TRUE(cd.ok());
    FILE* file = replay_open_for_reading(path().c_str());
    ASSERT_NE(file, nullptr);
    ReplayHeader header;
    ASSERT_TRUE(replay_read_header(file, header));
    EXPECT_LE(header.fuel, 255);
    Game game("graphics/", "sound/", "maps/", header.fuel, header.map_name, header.ship);
    ASSERT_TRUE(game.is_valid());
    Uint8 keys[KEY_COUNT];
    int steps = 0, recorded = 0, played = 0;
    do {
        recorded = replay_read_frame(file, keys);
        played = game.cycle(keys);
        steps++;
        ASSERT_EQ(played == 0, recorded == 0) << "step " << steps << ": the flight drifted";
    } while (recorded == 0);
    std::fclose(file);
    EXPECT_EQ(recorded, 2);
    EXPECT_EQ(played, 2);
}

INSTANTIATE_TEST_SUITE_P(Demos, ShippedDemo, ::testing::Values(1, 2, 3, 4));

}  // namespace
