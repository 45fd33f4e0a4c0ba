// SPDX-License-Identifier: GPL-3.0-or-later
// The game refuses to start without both tile sheets, since no level could
// be built: one clear line on stderr and a failing exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "play/play_fixture.h"
#include "support/run_game.h"

using namespace play_fixture;

namespace {

// A game folder with the built font and packs and the test's own sheets.
void lay_out(World& world) {
    std::string game = VEXORB_GAME_DIR;
    std::string cmd = "cp '" + game + "/graphics/font3.pcx' '" + world.graphics() + "' && cp -r '" + game +
                      "/maps/.' '" + world.maps() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace

TEST(StartupTest, EachMissingTileSheetStopsTheGameWithItsName) {
    for (const char* sheet : {"tiles.pcx", "tiles-mask.pcx"}) {
        World world;
        lay_out(world);
        ASSERT_EQ(std::remove(world.dir.file(std::string("graphics/") + sheet).c_str()), 0);
        GameRun run = run_built_game(world.dir.path(), 10000);
        EXPECT_EQ(run.status, 1) << sheet;
        EXPECT_EQ(run.error_output, std::string("vexorb: cannot load graphics/") + sheet + "\n");
    }
}

TEST(StartupTest, BothSheetsLetTheGameRun) {
    World world;
    lay_out(world);
    GameRun run = run_built_game(world.dir.path(), 1500);
    EXPECT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(run.error_output.find("tiles"), std::string::npos) << run.error_output;
}
