// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "shell/chords.h"
#include "shell/globals.h"

namespace {

TEST(ChordTest, F12QuitsWithOrWithoutModifiers) {
    ChordLatch latch;
    // The same latch answers twice with no key_up between, so F12 is not held back as the other
    // chords are.
    EXPECT_EQ(latch.key_down(293, false, 0), CHORD_QUIT);
    EXPECT_EQ(latch.key_down(293, true, 0), CHORD_QUIT);
}

TEST(ChordTest, AltChordsMapToTheirActions) {
    ChordLatch latch;
    // The second argument tells whether Alt is down, the third is the time of the press. Each key
    // has its own latch, so five chords in a row work without a release.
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
    // A key that made no chord must stay unlatched, or hide_latched would take it from the
    // screens.
    EXPECT_FALSE(latch.is_latched(13));
}

TEST(ChordTest, HeldChordTogglesOnceUntilReleased) {
    ChordLatch latch;
    ASSERT_EQ(latch.key_down(13, true, 100), CHORD_TOGGLE_FULLSCREEN);
    // The restarted display reports the held key as a new press.
    EXPECT_EQ(latch.key_down(13, true, 600), CHORD_NONE);
    EXPECT_TRUE(latch.is_latched(13));
    // The release alone ends the latch here; the time passed since the press, 500 at the second
    // report, does not.
    latch.key_up(13);
    EXPECT_FALSE(latch.is_latched(13));
    EXPECT_EQ(latch.key_down(13, true, 700), CHORD_TOGGLE_FULLSCREEN);
}

TEST(ChordTest, LatchReleasedWhenTheKeyIsSeenUpAfterAWhile) {
    ChordLatch latch;
    Uint8 keys[KEY_COUNT] = {0};
    ASSERT_EQ(latch.key_down('2', true, 1000), CHORD_SCALE_2);
    // The key already reads as up, but only 500 have passed since the press at 1000. Both a key
    // seen up and enough time are needed, as the next two calls show.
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

namespace {

TEST(ChordTest, SettingChordsNeedAltAndFireOncePerPress) {
    ChordLatch latch;
    EXPECT_EQ(latch.key_down('g', false, 0), CHORD_NONE);
    EXPECT_EQ(latch.key_down('m', false, 0), CHORD_NONE);
    // These would give CHORD_NONE if the presses without Alt had latched the keys.
    EXPECT_EQ(latch.key_down('g', true, 0), CHORD_GHOST);
    EXPECT_EQ(latch.key_down('m', true, 0), CHORD_MUTE);
    // Key repeat while held: no second toggle, and the screens never see it.
    EXPECT_EQ(latch.key_down('g', true, 30), CHORD_NONE);
    Uint8 keys[KEY_COUNT] = {0};
    keys['g'] = keys['m'] = keys['x'] = 1;
    // Only latched keys are wiped from the array; x was never part of a chord and passes through.
    latch.hide_latched(keys);
    EXPECT_EQ(keys['g'], 0);
    EXPECT_EQ(keys['m'], 0);
    EXPECT_EQ(keys['x'], 1);
    latch.key_up('g');
    EXPECT_EQ(latch.key_down('g', true, 60), CHORD_GHOST);
}

TEST(ChordTest, F11TakesAScreenshotUnlessItIsABoundKey) {
    // The answer for F11 depends on the global key bindings, so the test starts from their
    // defaults.
    reset_globals();
    {
        ChordLatch latch;
        EXPECT_EQ(latch.key_down(KEY_F11, false, 0), CHORD_SCREENSHOT);
        EXPECT_EQ(latch.key_down(KEY_F11, false, 10), CHORD_NONE);  // held
        latch.key_up(KEY_F11);
        EXPECT_EQ(latch.key_down(KEY_F11, true, 20), CHORD_SCREENSHOT);
    }
    for (int* binding : {&key_thrust, &key_fire, &key_pause}) {
        // Undoes the binding of the previous pass, so that each one is tested alone.
        reset_globals();
        *binding = KEY_F11;
        ChordLatch latch;
        EXPECT_EQ(latch.key_down(KEY_F11, false, 0), CHORD_NONE);
        EXPECT_FALSE(latch.is_latched(KEY_F11));  // the flight gets the key
    }
    // Without this the pause key would stay on F11 for the tests that follow.
    reset_globals();
}

}  // namespace
