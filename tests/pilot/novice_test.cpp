// SPDX-License-Identifier: GPL-3.0-or-later
// The novice pilot: its hands keep to whole blocks and deliver about what
// was asked, an attempt repeats by its seed, and a win it reports is one the
// game plays back from its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/state_reset.h"
#include "libpilot/autopilot.h"
#include "libpilot/novice.h"
#include "libpilot/script_play.h"
#include "packs/pack.h"
#include "play/game.h"
#include "replay/demo_script.h"
#include "shell/globals.h"
#include "support/temp_dir.h"

namespace {

constexpr unsigned char THRUST = 1 << DEMO_THRUST;
constexpr unsigned char LEFT = 1 << DEMO_LEFT;
constexpr unsigned char RIGHT = 1 << DEMO_RIGHT;
constexpr unsigned char FIRE = 1 << DEMO_FIRE;

// Steps of each key pressed by hands that are asked for wanted(step) over
// steps steps, in blocks of 6.
struct Delivered {
    int thrust = 0, left = 0, right = 0, fire_blocks = 0;
};
template <typename F>
Delivered deliver(int steps, F wanted) {
    NoviceHands hands;
    Delivered d;
    unsigned char held = 0;
    for (int step = 0; step < steps; step++) {
        hands.want(wanted(step));
        if (step % 6 == 0) {
            held = hands.press(6);
            d.fire_blocks += (held & FIRE) != 0;
        }
        d.thrust += (held & THRUST) != 0;
        d.left += (held & LEFT) != 0;
        d.right += (held & RIGHT) != 0;
    }
    return d;
}

TEST(NoviceHands, TapsAddUpToWhatWasAskedFor) {
    // Thrust on one step in twelve: a block of 6 every 72 steps or so.
    Delivered sparse = deliver(1200, [](int s) { return s % 12 == 0 ? THRUST : 0; });
    EXPECT_NEAR(sparse.thrust, 100, 6);
    // Thrust asked for throughout is held throughout, once the first block
    // (asked for by one step only when it began) has gone by.
    EXPECT_EQ(deliver(600, [](int) { return THRUST; }).thrust, 600 - 6);
    // Three steps of left and three of right cancel: no turn at all.
    Delivered wobble = deliver(600, [](int s) { return s % 6 < 3 ? LEFT : RIGHT; });
    EXPECT_EQ(wobble.left + wobble.right, 0);
    // One step of fire asked for: one block of fire, then none.
    EXPECT_EQ(deliver(60, [](int s) { return s == 8 ? FIRE : 0; }).fire_blocks, 1);
}

// In the game's run-time folder, the first training cave along its route.
class NoviceFlight : public ::testing::Test {
protected:
    ScopedChdir inside{VEXORB_GAME_DIR};
    Route route;

    void SetUp() override {
        reset_all_state();
        ASSERT_TRUE(inside.ok());
        std::string text = "via 12 -4\nstop 11 1\ncatch\nvia 11.5 -2\nexit\npack training.lp 1\nship 0\n";
        std::string error;
        ASSERT_TRUE(route_parse(text, "test", route, error)) << error;
    }
    void TearDown() override { reset_all_state(); }
};

TEST_F(NoviceFlight, KeysChangeOnlyEverySixStepsAndAnAttemptRepeatsByItsSeed) {
    int wins = 0;
    for (unsigned seed = 1; seed <= 4; seed++) {
        NoviceAttempt a, again;
        std::string error;
        ASSERT_TRUE(novice_attempt(route, seed, NOVICE_LIMITS, a, error)) << error;
        ASSERT_TRUE(novice_attempt(route, seed, NOVICE_LIMITS, again, error)) << error;
        EXPECT_EQ(a.keys, again.keys) << seed;
        EXPECT_EQ(a.ending, again.ending) << seed;
        ASSERT_EQ((int)a.keys.size(), a.steps);
        for (size_t i = 1; i < a.keys.size(); i++) {
            if (i % NOVICE_LIMITS.hold != 0) {
                ASSERT_EQ(a.keys[i], a.keys[i - 1]) << "seed " << seed << " step " << i;
            }
        }
        wins += a.ending == NOVICE_WON;
    }
    EXPECT_GT(wins, 0);  // the first lesson is meant to be won
}

TEST_F(NoviceFlight, AWinIsOneTheGamePlaysBackFromItsKeys) {
    NoviceSummary summary;
    NoviceAttempt last;
    std::string error;
    for (int seed = 1; seed <= 6; seed++) {
        ASSERT_TRUE(novice_level(route, seed, 1, NOVICE_LIMITS, summary, error, &last)) << error;
        int endings = 0;
        for (int e = 0; e < NOVICE_ENDINGS; e++) endings += summary.endings[e];
        EXPECT_EQ(endings, 1);
        DemoScript script;
        ASSERT_TRUE(demo_script_parse(novice_script(route, last), "novice", script, error)) << error;
        ScriptOutcome outcome;
        ASSERT_TRUE(script_play(script, outcome, error)) << error;
        if (last.ending == NOVICE_WON) {
            EXPECT_EQ(outcome.result, 2) << seed;
            EXPECT_EQ(outcome.frames, last.steps) << seed;
            EXPECT_EQ(summary.median_win_steps, last.steps);
        } else {
            EXPECT_NE(outcome.result, 2) << seed;
        }
    }
}

// A refuel leg with a number of units leaves the station once the tank
// holds that much (a top-up); without one it waits for a full tank. The
// well along its route, the station leg changed.
TEST(RefuelLeg, LeavesTheStationAtTheUnitsAsked) {
    reset_all_state();
    ScopedChdir inside{VEXORB_GAME_DIR};
    ASSERT_TRUE(inside.ok());
    const std::string head = "pack training.lp 5\nship 0\nvia 12.5 -4\nvia 12.5 0.3 speed 0.4\n";
    const std::string tail = "via 16 -1\nvia 20 0\nvia 20 9\nvia 20 13.5 speed 0.3\ncatch\nvia 20 7\nexit\n";
    struct Case {
        const char* leg;
        int least_units;  // the tank when the leg ends
        int most_units;   // and the fullest it may get while the ship slides out of the station
    } cases[] = {{"refuel 12.5 1.5 12\n", 12, 18}, {"refuel 12.5 1.5\n", TANK_UNITS - 1, TANK_UNITS}};
    for (const Case& c : cases) {
        Route route;
        std::string error, script_text;
        ASSERT_TRUE(route_parse(head + c.leg + tail, "well", route, error)) << error;
        ASSERT_TRUE(route_search(route, "well", "", script_text, error)) << c.leg << error;
        DemoScript script;
        ASSERT_TRUE(demo_script_parse(script_text, "well", script, error)) << error;
        int fullest = 0;
        ScriptOutcome outcome;
        ASSERT_TRUE(script_play_each(script, outcome, error, [&](Game& g, int, int) {
            fullest = std::max(fullest, g.fuel);
            return true;
        })) << error;
        EXPECT_EQ(outcome.result, 2) << c.leg;
        EXPECT_LE(fullest, c.most_units * SHIP_FUEL_UNIT[0] + 8) << c.leg;
        EXPECT_GE(fullest, c.least_units * SHIP_FUEL_UNIT[0]) << c.leg;
    }
    reset_all_state();
}

TEST(RefuelLeg, UnitsBeyondATankAreRefused) {
    for (const char* leg : {"refuel 4 5 0\n", "refuel 4 5 51\n", "refuel 4 5 x\n", "refuel 4 5 6 7\n"}) {
        Route route;
        std::string error;
        EXPECT_FALSE(
            route_parse(std::string("pack training.lp 5\nship 0\n") + leg + "exit\n", "r", route, error))
            << leg;
        EXPECT_NE(error.find("r:3: "), std::string::npos) << error;  // the refuel line
    }
}

}  // namespace
