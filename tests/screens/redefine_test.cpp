// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/records_fixture.h"

namespace {

class RedefineTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_state = STATE_REDEFINEKEYS;
        screen_timer = 0;
    }
};

TEST_F(RedefineTest, TakesSevenNewPressesInOrderAndSavesOnLeaving) {
    // K, which opened the screen, is still held through the fade-in.
    previous_keys['k'] = 1;
    for (int i = 0; i < 40; i++) step({'k'});
    EXPECT_EQ(screen_timer, 32);
    EXPECT_EQ(key_thrust, 113);

    const int codes[7] = {'w', 's', 276, 275, 306, 'e', 'k'};
    for (int code : codes) press(code);
    EXPECT_EQ(key_thrust, 'w');
    EXPECT_EQ(key_antithrust, 's');
    EXPECT_EQ(key_left, 276);
    EXPECT_EQ(key_right, 275);
    EXPECT_EQ(key_fire, 306);
    EXPECT_EQ(key_attractor, 'e');
    EXPECT_EQ(key_pause, 'k');
    EXPECT_EQ(screen_timer, 39);

    // "PRESS ANY KEY", but only Escape or the new fire key confirm.
    press('x');
    press(32);
    EXPECT_EQ(screen_timer, 39);
    EXPECT_FALSE(file_exists("vexorb.cfg"));
    step({306});
    EXPECT_EQ(screen_timer, 40);
    // The fade-out starts at three quarters and takes 24 steps.
    for (int i = 0; i < 23; i++) step();
    EXPECT_EQ(screen_state, STATE_REDEFINEKEYS);
    step();
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    EXPECT_EQ(screen_timer, 0);
    EXPECT_EQ(read_text_file("vexorb.cfg").substr(0, 28), "119 115 276 275 306 101 107\n");
}

TEST_F(RedefineTest, TwoKeysInOneStepTakeTheLowerCode) {
    run_until_timer(32);
    step({'z', 'b'});
    EXPECT_EQ(key_thrust, 'b');
    // z is still held: not a new press, so the next question waits.
    step({'z', 'b'});
    EXPECT_EQ(screen_timer, 33);
    step();
    step({'z'});
    EXPECT_EQ(key_antithrust, 'z');
}

TEST_F(RedefineTest, KeysWithoutACodeOfTheirOwnAreNeverTaken) {
    run_until_timer(32);
    step({0});
    EXPECT_EQ(screen_timer, 32);
    EXPECT_EQ(key_thrust, 113);
}

TEST_F(RedefineTest, EscapeAsPauseKeyConfirmsAtOnce) {
    run_until_timer(32);
    for (int code : {'1', '2', '3', '4', '5', '6'}) press(code);
    ASSERT_EQ(screen_timer, 38);
    step({27});
    EXPECT_EQ(key_pause, 27);
    EXPECT_EQ(screen_timer, 40);
    step();
    EXPECT_EQ(screen_timer, 41);  // fading out
}

}  // namespace
