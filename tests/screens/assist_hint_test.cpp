// SPDX-License-Identifier: GPL-3.0-or-later
// The assist speed and the catch hint through the level screen: the same
// keys give the same replay, byte for byte, at any speed and with the hint
// on or off; only the picture shows them.
#include <gtest/gtest.h>

#include "replay/replay_file.h"
#include "shell/options.h"
#include "support/run_folder.h"
#include "util/cosmetic_random.h"

using run_folder::Folder;

namespace {

struct Attempt {
    std::string replay;
    int next_random = 0;
    int label_pixels = 0;  // lit pixels left of the clock, where ASSIST stands
    bool caught = false;
};

// The ball caught under a ship held over it, then towed up and out; the
// level ends by itself.
Attempt fly(int assist, bool hints) {
    Attempt a;
    {
        Folder f;  // puts every setting back to its default
        options.assist = assist;
        options.hints = hints;
        f.play_from_intro();
        EXPECT_EQ(screen_state, STATE_GAME);
        if (current_game == nullptr) return a;
        run_random.restart(5);
        for (int i = 0; i < 1500 && screen_state == STATE_GAME; i++) {
            Game& g = *current_game;
            if (g.ball_state < 0) {
                g.ship_x = g.ball_x + 8 * 512;
                g.ship_y = g.ball_y - 14 * 512;
                g.ship_vx = 0;
                g.ship_vy = -2;
                f.step({key_attractor});
            } else {
                // Towed up a pixel a step, the ball swinging after the ship.
                a.caught = true;
                if (g.ship_y > 512 && g.ball_y - g.ship_y < 24 * 512) g.ship_y -= 512;
                g.ship_vx = 0;
                g.ship_vy = -2;
                f.step({key_attractor});
            }
            if (i == 10)
                for (int y = 0; y < 8; y++)
                    for (int x = 320 - 15 * 6; x < 320 - 9 * 6; x++) {
                        Uint8 r, gr, b;
                        f.pixel(x, y, r, gr, b);
                        a.label_pixels += (r | gr | b) != 0;
                    }
        }
        EXPECT_EQ(screen_state, STATE_LEVELCOMPLETED);
        a.next_random = run_random.next();
        a.replay = read_text_file(numbered_replay_path(0));
    }
    options = Options();
    return a;
}

}  // namespace

TEST(AssistAndHints, SameKeysGiveTheSameReplayAtEverySpeedWithOrWithoutTheHint) {
    Attempt plain = fly(0, false);
    ASSERT_TRUE(plain.caught);
    EXPECT_EQ((Uint8)plain.replay.back(), 2);  // completed
    for (int assist = 0; assist < ASSIST_LEVELS; assist++)
        for (bool hints : {false, true}) {
            SCOPED_TRACE(std::to_string(ASSIST_SPEEDS[assist]) + (hints ? "% hints" : "% no hints"));
            Attempt a = fly(assist, hints);
            EXPECT_EQ(a.replay, plain.replay);
            EXPECT_EQ(a.next_random, plain.next_random);
            if (assist == 0)
                EXPECT_EQ(a.label_pixels, plain.label_pixels);
            else
                EXPECT_GT(a.label_pixels, plain.label_pixels + 20);
        }
}
