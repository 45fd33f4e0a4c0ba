#include <gtest/gtest.h>

#include "shell/chords.h"
#include "shell/globals.h"

namespace {

TEST(ChordTest, F12QuitsWithOrWithoutModifiers) {
    ChordLatch latch;
    EXPECT_EQ(latch.key_down(293, false, 0), CHORD_QUIT);
    EXPECT_EQ(latch.key_down(293, true, 0), CHORD_QUIT);
}

TEST(ChordTest, AltChordsMapToTheirActions) {
    ChordLatch latch;
    EXPECT_EQ(latch.key_down(13, true, 0), CHORD_TOGGLE_FULLSCREEN);
    EXPECT_EQ(latch.key_down('1', true, 0), CHORD_SCALE_1);
    EXPECT_EQ(latch.key_down('2', true, 0), CHORD_SCALE_2);
    EXPECT_EQ(latch.key_down('3', true, 0), CHORD_SCALE_3);
    EXPECT_EQ(latch.key_down('4', true, 0), CHORD_SCALE_4);
}

TEST(ChordTest, KeysWithoutAltAreLeftToTheScreens) {
    ChordLatch latch;
    EXPECT_EQ(latch.key_down(13, false, 0), CHORD_NONE);
    EXPECT_EQ(latch.key_down('2', false, 0), CHORD_NONE);
    EXPECT_EQ(latch.key_down('5', true, 0), CHORD_NONE);
    EXPECT_FALSE(latch.is_latched(13));
}

TEST(ChordTest, HeldChordTogglesOnceUntilReleased) {
    ChordLatch latch;
    ASSERT_EQ(latch.key_down(13, true, 100), CHORD_TOGGLE_FULLSCREEN);
    // The restarted display reports the held key as a new press.
    EXPECT_EQ(latch.key_down(13, true, 600), CHORD_NONE);
    EXPECT_TRUE(latch.is_latched(13));
    latch.key_up(13);
    EXPECT_FALSE(latch.is_latched(13));
    EXPECT_EQ(latch.key_down(13, true, 700), CHORD_TOGGLE_FULLSCREEN);
}

TEST(ChordTest, LatchReleasedWhenTheKeyIsSeenUpAfterAWhile) {
    ChordLatch latch;
    Uint8 keys[KEY_COUNT] = {0};
    ASSERT_EQ(latch.key_down('2', true, 1000), CHORD_SCALE_2);
    latch.release_stale(keys, 1500);  // too soon: the display may still report it
    EXPECT_TRUE(latch.is_latched('2'));
    keys['2'] = 1;
    latch.release_stale(keys, 3000);  // still held
    EXPECT_TRUE(latch.is_latched('2'));
    keys['2'] = 0;
    latch.release_stale(keys, 3000);
    EXPECT_FALSE(latch.is_latched('2'));
}

}  // namespace
