// SPDX-License-Identifier: GPL-3.0-or-later
// The door-state lamps follow the hints option, as the catch hint does.
#include <gtest/gtest.h>

#include "shell/options.h"
#include "support/run_folder.h"

using run_folder::Folder;

// Starts play with the hints option on, off and on again, each time in a new folder, and checks
// both hint flags after one step.
TEST(DoorLampOption, TheGameScreenShowsTheLampsOnlyWithHints) {
    for (bool hints : {true, false, true}) {
        SCOPED_TRACE(hints ? "hints" : "no hints");
        {
            Folder f;
            options.hints = hints;
            f.play_from_intro();
            ASSERT_EQ(screen_state, STATE_GAME);
            ASSERT_NE(current_game, nullptr);
            // Set wrong on purpose, so that only the step can make the next check pass.
            current_game->show_door_lamps = !hints;
            f.step();
            EXPECT_EQ(current_game->show_door_lamps, hints);
            EXPECT_EQ(current_game->catch_hint, hints);
        }
        options = Options();
    }
}
