// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "world/sound_counter.h"
#include "world/world_fixture.h"

namespace {

// Four doors on separate rows (links 0, 1, 1, 9) and two switches, numbers
// 1 and 2, at cells (1, 12) and (3, 12): centres (24, 200) and (56, 200).
const char* const DOORS_MAP =
    "4 5\n"
    "114 115 0 0\n"
    "114 115 0 0\n"
    "114 115 0 0\n"
    "114 115 0 0\n"
    "0 117 0 118\n"
    "0 0\n0 1\n0 1\n0 9\n0\n";

struct DoorsMap {
    TestSheet mask;
    TextMap t{DOORS_MAP};
    Door* door(int i) { return t.map.doors.at(i); }
    Switch* button(int i) { return t.map.switches.at(i); }
    void frames(int n) {
        for (int i = 0; i < n; i++) t.map.cycle(0, 0, 0, 0, mask.set());
    }
};

}  // namespace

TEST(MapDoors, ClosedDoorOpensInFourteenFramesAndStopsInTheFifteenth) {
    DoorsMap m;
    ASSERT_NE(m.door(0), nullptr);
    m.t.map.toggle_ball_doors();
    EXPECT_EQ(m.door(0)->motion, 1);
    m.frames(1);
    EXPECT_EQ(m.door(0)->opening, 1);
    m.frames(13);
    EXPECT_EQ(m.door(0)->opening, 14);
    EXPECT_EQ(m.door(0)->motion, 1);
    m.frames(1);
    EXPECT_EQ(m.door(0)->opening, 14);
    EXPECT_EQ(m.door(0)->motion, 0);

    // Closing takes as long.
    m.t.map.toggle_ball_doors();
    m.frames(14);
    EXPECT_EQ(m.door(0)->opening, 0);
    EXPECT_EQ(m.door(0)->motion, -1);
    m.frames(1);
    EXPECT_EQ(m.door(0)->motion, 0);
}

TEST(MapDoors, ToggleReversesAMovingDoorAndClosesAPartlyOpenOne) {
    DoorsMap m;
    m.t.map.toggle_ball_doors();
    m.frames(5);
    ASSERT_EQ(m.door(0)->opening, 5);
    m.t.map.toggle_ball_doors();
    m.frames(1);
    EXPECT_EQ(m.door(0)->opening, 4);
    EXPECT_EQ(m.door(0)->motion, -1);

    // A still door at 7 (as a file may start it) counts as open.
    m.door(0)->opening = 7;
    m.door(0)->motion = 0;
    m.t.map.toggle_ball_doors();
    m.frames(1);
    EXPECT_EQ(m.door(0)->opening, 6);
}

TEST(MapDoors, EachDoorAnswersOnlyToItsLink) {
    DoorsMap m;
    // Taking the ball works the link-0 door only.
    m.t.map.toggle_ball_doors();
    m.frames(3);
    EXPECT_EQ(m.door(0)->opening, 3);
    EXPECT_EQ(m.door(1)->opening, 0);
    EXPECT_EQ(m.door(3)->opening, 0);

    // Switch 1 moves both doors linked to it together; nothing ever moves
    // the door linked to a switch that does not exist.
    m.t.map.press_switch(24, 200);
    m.frames(4);
    EXPECT_EQ(m.door(0)->opening, 7);
    EXPECT_EQ(m.door(1)->opening, 4);
    EXPECT_EQ(m.door(2)->opening, 4);
    EXPECT_EQ(m.door(3)->opening, 0);
    EXPECT_EQ(m.door(3)->motion, 0);

    // A second press while they move turns them back.
    m.t.map.press_switch(24, 200);
    m.frames(1);
    EXPECT_EQ(m.door(1)->opening, 3);
    EXPECT_EQ(m.door(2)->opening, 3);
}

TEST(MapDoors, PressLightsTheNearestSwitchWithinReach) {
    struct Case {
        const char* name;
        int px, py;
        int lit_switch;  // index, -1 none
    };
    const Case cases[] = {
        {"centre", 24, 200, 0},
        {"7 pixels aside (d 49)", 31, 200, 0},
        {"8 pixels aside (d 64)", 32, 200, -1},
        {"8 pixels toward the second", 48, 200, -1},
        {"7 pixels from the second", 49, 200, 1},
        {"diagonal d 50", 29, 205, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoorsMap m;
        m.t.map.press_switch(c.px, c.py);
        for (int i = 0; i < 2; i++) EXPECT_EQ(m.button(i)->lit, i == c.lit_switch ? 16 : 0);
    }
}

TEST(MapDoors, NearestSwitchWinsAndTheEarlierOneOnEqualDistance) {
    // Switches 1 and 2 side by side: centres (24, 200) and (40, 200).
    struct Case {
        const char* name;
        int px, py;
        bool stacked;  // second switch moved onto the first one's cell
        int lit_switch;
    };
    const Case cases[] = {
        {"between them, 8 from both", 32, 200, false, -1},
        {"nearer the first", 30, 200, false, 0},
        {"nearer the second", 34, 200, false, 1},
        {"same centre", 24, 201, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMap t("4 5\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 117 118 0\n0\n");
        Switch* second = t.map.switches.at(1);
        ASSERT_NE(second, nullptr);
        if (c.stacked) second->x = 1;
        t.map.press_switch(c.px, c.py);
        for (int i = 0; i < 2; i++)
            EXPECT_EQ(t.map.switches.at(i)->lit, i == c.lit_switch ? 16 : 0) << "switch " << i;
    }
}

TEST(MapDoors, SwitchStaysLitForSixteenFramesAndClicks) {
    SoundCounter sound;
    if (!sound.open) GTEST_SKIP() << "no audio device";
    DoorsMap m;
    Mix_Chunk* click = sound.chunk();
    m.t.map.set_sounds(nullptr, nullptr, nullptr, click);
    m.t.map.press_switch(24, 200);
    EXPECT_EQ(sound.playing(click), 1);
    EXPECT_EQ(m.button(0)->lit, 16);
    m.frames(1);
    EXPECT_EQ(m.button(0)->lit, 15);
    m.frames(15);
    EXPECT_EQ(m.button(0)->lit, 0);
    m.frames(1);
    EXPECT_EQ(m.button(0)->lit, 0);
    // A miss plays nothing; taking the ball plays nothing here either.
    m.t.map.press_switch(100, 0);
    m.t.map.toggle_ball_doors();
    EXPECT_EQ(sound.playing(click), 1);
}

TEST(MapDoors, FuelStationCoversThirtyTwoPixelsFromItsCell) {
    // Station at cell (1, 9): pixels 16..47 x 144..175.
    TextMap t("3 2\n0 0 0\n0 133 0\n0\n");
    struct Case {
        int px, py;
        bool on;
    };
    const Case cases[] = {
        {16, 144, true}, {47, 175, true}, {30, 160, true},
        {48, 144, false}, {15, 150, false}, {20, 143, false}, {20, 176, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.map.on_fuel_station(c.px, c.py), c.on) << c.px << ", " << c.py;
}
