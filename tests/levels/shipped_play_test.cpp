// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped levels in the game itself, with the real sheets: in every
// level of both packs the ball lies still on its stand, and a ship held
// just above it with the beam on catches it.
#include <gtest/gtest.h>

#include <cstring>

#include "levels/pack_source.h"
#include "play/game.h"
#include "world/map.h"
#include "shell/globals.h"
#include "support/temp_dir.h"

namespace {

const std::string game_dir = std::string(VEXORB_GAME_DIR) + "/";

std::vector<PackLevel> pack_levels(const char* pack) {
    std::string path = std::string(VEXORB_SOURCE_DIR) + "/data/packs/" + pack;
    std::vector<PackLevel> levels;
    pack_source_check(read_text_file(path), path, "", levels);
    return levels;
}

TEST(ShippedPlay, TheBallRestsOnItsStandAndCanBeCaught) {
    std::vector<PackLevel> levels = pack_levels("vexorb.txt");
    std::vector<PackLevel> training = pack_levels("training.txt");
    levels.insert(levels.end(), training.begin(), training.end());
    ASSERT_FALSE(levels.empty());
    for (const PackLevel& level : levels) {
        SCOPED_TRACE(level.map_file);
        Game game((game_dir + "graphics/").c_str(), (game_dir + "sound/").c_str(),
                  (game_dir + "maps/").c_str(), level.fuel, level.map_file.c_str(), 1);
        ASSERT_TRUE(game.is_valid());
        int rest_x = game.ball_x, rest_y = game.ball_y;
        Uint8 keys[KEY_COUNT];
        std::memset(keys, 0, sizeof keys);
        // The ship waits high in the sky while the ball lies on its stand.
        for (int step = 0; step < 60; step++) {
            game.ship_x = 8 * 512;
            game.ship_y = 8 * 512;
            game.ship_vx = game.ship_vy = 0;
            game.cycle(keys);
        }
        EXPECT_EQ(game.ball_x, rest_x);
        EXPECT_EQ(game.ball_y, rest_y) << "the ball must not fall off or sink into its stand";
        EXPECT_EQ(game.ball_vy, 0);
        // Held still 24 pixels above the ball's centre with the beam on,
        // the guns silenced: this is about room, and a gun that guards the
        // ball is meant to be shot first.
        game.map->enemies.clear();
        keys[key_attractor] = 1;
        for (int step = 0; step < 40 && game.ball_state != 0; step++) {
            game.ship_x = (rest_x / 512 + 8) * 512;
            game.ship_y = (rest_y / 512 + 8 - 24) * 512;
            game.ship_vx = game.ship_vy = 0;
            game.cycle(keys);
        }
        EXPECT_EQ(game.ball_state, 0) << "caught";
        EXPECT_EQ(game.ship_state, 0) << "the ship fits above the stand";
    }
}

}  // namespace
