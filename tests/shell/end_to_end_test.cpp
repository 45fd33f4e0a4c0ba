// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

// Copies the built run-time folder's data (not its replays or best times)
// into a fresh folder, the way a player's copy of the game looks.
// How long a started game runs before it is asked to quit: long enough for
// its start on a busy machine to have written its files, so the signal never
// comes before the game can take it.
constexpr int GAME_SETTLE_MS = 3000;

void lay_out_game(const TempDir& dir) {
    std::string game = VEXORB_GAME_DIR;
    std::string cmd = "cp -r '" + game + "/graphics' '" + game + "/sound' '" + game + "/music' '" + game +
                      "/maps' '" + game + "/demos' '" + dir.path() + "/'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

TEST(EndToEndTest, StartsHeadlessQuitsOnSignalAndWritesTheConfiguration) {
    TempDir dir;
    lay_out_game(dir);
    GameRun run = run_built_game(dir.path(), GAME_SETTLE_MS);
    EXPECT_EQ(run.status, 0) << run.error_output;
    // Full screen first; the window for the dummy display's 1024x768
    // desktop is 2x, the largest within three quarters of it.
    EXPECT_EQ(read_text_file(dir.file("vexorb.cfg")), "113 97 111 112 32 13 282\n1 2\n");
    // The folders for recordings are made at start-up.
    EXPECT_TRUE(file_exists(dir.file("replays")));
    EXPECT_TRUE(file_exists(dir.file("high")));
    EXPECT_FALSE(file_exists(dir.file("decoding.tmp")));
}

TEST(EndToEndTest, MissingFontFailsWithAMessage) {
    TempDir dir;
    lay_out_game(dir);
    ASSERT_EQ(std::remove(dir.file("graphics/font3.pcx").c_str()), 0);
    GameRun run = run_built_game(dir.path(), 0);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.error_output.find("font3.pcx"), std::string::npos) << run.error_output;
}

TEST(EndToEndTest, UnreadablePackFailsWithAMessage) {
    TempDir dir;
    lay_out_game(dir);
    ASSERT_EQ(std::remove(dir.file("maps/vexorb.lp").c_str()), 0);
    GameRun run = run_built_game(dir.path(), 0);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.error_output.find("vexorb.lp"), std::string::npos) << run.error_output;
}

TEST(EndToEndTest, DamagedConfigurationIsRewrittenWithDefaults) {
    TempDir dir;
    lay_out_game(dir);
    write_text_file(dir.file("vexorb.cfg"), "113 97 111 112 32 13 999\n0 2\n");
    GameRun run = run_built_game(dir.path(), GAME_SETTLE_MS);
    EXPECT_EQ(run.status, 0) << run.error_output;
    // The full-screen flag read before the damage was found stays.
    EXPECT_EQ(read_text_file(dir.file("vexorb.cfg")), "113 97 111 112 32 13 282\n0 1\n");
}

// The command line: a pack missing from maps/ ends the game before anything
// is written, and a windowed run leaves vexorb.cfg as it was.
TEST(EndToEndTest, CommandLineRefusesAMissingPackAndKeepsTheConfiguration) {
    TempDir dir;
    lay_out_game(dir);
    GameRun run = run_built_game(dir.path(), 0, {"--pack", "missing.lp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.error_output.find("maps/missing.lp"), std::string::npos) << run.error_output;
    EXPECT_FALSE(file_exists(dir.file("vexorb.cfg")));
    EXPECT_FALSE(file_exists(dir.file("replays")));

    write_text_file(dir.file("vexorb.cfg"), "113 97 111 112 32 13 282\n1 1\n");
    run = run_built_game(dir.path(), GAME_SETTLE_MS, {"--window", "--scale", "3", "--pack", "training.lp"});
    EXPECT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    EXPECT_EQ(read_text_file(dir.file("vexorb.cfg")), "113 97 111 112 32 13 282\n1 1\n");
}

}  // namespace
