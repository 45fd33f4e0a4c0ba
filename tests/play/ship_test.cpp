// SPDX-License-Identifier: GPL-3.0-or-later
// Ship flight: heading, thrust, retro-thrust, gravity, map edges, fuel and
// the engine sound.
#include <gtest/gtest.h>

#include <vector>

#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// Open sky 40 columns wide: nothing to crash into for a long way down.
MapText open_sky() {
    MapText m;
    m.rows.assign(30, std::string(40, '.'));
    return m;
}

// A fuel station (2x2 cells, empty mask) in open air at column 4, row 8 + 2.
MapText station_map() {
    MapText m = open_sky();
    m.rows[2][4] = 'F';
    return m;
}

struct Flight : ::testing::Test {
    World world;
    void SetUp() override {
        world.add_map("sky.map", open_sky());
        world.add_map("station.map", station_map());
    }
};

}  // namespace

TEST_F(Flight, HeadingWrapsAbove36) {
    auto g = world.game("sky.map", 10, 1);
    Keys right{key_right};
    Keys left{key_left};
    Keys both{key_left, key_right};
    // From 0: ten right turns reach 36, the eleventh wraps to -320 on purpose.
    std::vector<int> headings;
    for (int i = 0; i < 11; i++) {
        g->cycle(right.get());
        headings.push_back(g->ship_angle);
    }
    EXPECT_EQ(headings, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, -320, -316}));
    g->ship_angle = -320;
    g->cycle(left.get());
    EXPECT_EQ(g->ship_angle, 36);  // -324 is below 0, so 360 is added

    struct Case {
        int start;
        const Keys* keys;
        int expected;
    } cases[] = {
        {0, &left, 356}, {356, &right, 0},  // 360 is above 36
        {4, &left, 0},   {2, &left, 358},
        {36, &both, 36}, {0, &both, 0},     // left to 356, then right to 360 -> 0
    };
    for (const Case& c : cases) {
        g->ship_angle = c.start;
        g->cycle(c.keys->get());
        EXPECT_EQ(g->ship_angle, c.expected) << "from " << c.start;
    }
}

TEST_F(Flight, ThrustTruncatesTheDirectionWithTheShortPi) {
    struct Case {
        int ship;
        int heading;
        int vx;  // after the step: thrust, then drag and gravity
        int vy;
    } cases[] = {
        {0, 0, 0, -21},     // -23 from thrust, +2 gravity
        {0, 90, 23, 2},     // +24, drag 1
        {0, -270, 22, 2},   // the same direction reached by right turns: +23
        {0, 180, 0, 25},    // +23 down
        {1, 0, 0, -15},     // -17
        {2, 0, 0, -8},      // -10
        {2, 90, 10, 2},     // +11
    };
    for (const Case& c : cases) {
        auto g = world.game("sky.map", 10, c.ship);
        g->ship_angle = c.heading;
        int y = g->ship_y;
        Keys thrust{key_thrust};
        g->cycle(thrust.get());
        EXPECT_EQ(g->ship_vx, c.vx) << "ship " << c.ship << " heading " << c.heading;
        EXPECT_EQ(g->ship_vy, c.vy) << "ship " << c.ship << " heading " << c.heading;
        EXPECT_EQ(g->ship_y, y + c.vy);
        EXPECT_EQ(g->fuel, 10 * SHIP_FUEL_UNIT[c.ship] - 1);
        EXPECT_EQ(g->fuel_used, 1);
        EXPECT_EQ(g->ship_frame, 1);
    }
}

TEST_F(Flight, FlameFramesCycleWhileThrustingAndGoOutWithTheKey) {
    auto g = world.game("sky.map", 10, 1);
    Keys thrust{key_thrust};
    Keys none;
    std::vector<int> frames;
    for (int i = 0; i < 7; i++) {
        g->cycle(thrust.get());
        frames.push_back(g->ship_frame);
    }
    g->cycle(none.get());
    frames.push_back(g->ship_frame);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 0}));
}

TEST_F(Flight, FallsUnderGravityWithDragOnlySideways) {
    auto g = world.game("sky.map", 10, 1);
    g->ship_vx = 5;
    g->ship_vy = 2040;
    Keys none;
    g->cycle(none.get());
    EXPECT_EQ(g->ship_vx, 4);
    EXPECT_EQ(g->ship_vy, 2042);
    for (int i = 0; i < 10; i++) g->cycle(none.get());
    EXPECT_EQ(g->ship_vx, 0);
    EXPECT_EQ(g->ship_vy, 2048);  // the speed limit
}

TEST_F(Flight, ShipRestsAtTheTopEdgeWithThrustHeld) {
    auto g = world.game("sky.map", 99, 0);
    g->ship_y = 0;
    Keys thrust{key_thrust};
    // The edge is tested on whole pixels truncated toward zero, so the ship
    // rises through the sub-pixels of row 0 (down to -511/512) and is set
    // back to 0 with speed 0 once it would show in row -1; its pixel row
    // never leaves 0.
    std::vector<int> ys;
    for (int i = 0; i < 14; i++) {
        g->cycle(thrust.get());
        EXPECT_EQ(g->ship_y / 512, 0);
        ys.push_back(g->ship_y);
    }
    EXPECT_EQ(ys, (std::vector<int>{-21, -63, -126, -210, -315, -441, 0,
                                    -21, -63, -126, -210, -315, -441, 0}));
    EXPECT_EQ(g->ship_vy, 0);
}

TEST_F(Flight, MapEdgesStopTheShip) {
    auto g = world.game("sky.map", 10, 1);
    Keys none;
    // Left edge.
    g->ship_x = 100;
    g->ship_vx = -700;
    g->cycle(none.get());
    EXPECT_EQ(g->ship_x, 0);
    EXPECT_EQ(g->ship_vx, 0);
    // Right edge: 40 columns, 640 pixels; pixel 640 itself is still inside.
    g->ship_x = 640 * 512;
    g->ship_vx = 511 + 1;  // drag takes 1
    g->cycle(none.get());
    EXPECT_EQ(g->ship_x, 640 * 512 + 511);
    g->ship_vx = 2;
    g->cycle(none.get());
    EXPECT_EQ(g->ship_x, 640 * 512);
    EXPECT_EQ(g->ship_vx, 0);
    // Bottom edge: 38 rows, 608 pixels.
    g->ship_y = 608 * 512;
    g->ship_vy = 600;
    g->cycle(none.get());
    EXPECT_EQ(g->ship_y, 608 * 512);
    EXPECT_EQ(g->ship_vy, 0);
}

TEST_F(Flight, LastFuelTickBurnsThenTheEngineDiesWithTheKeyHeld) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ok());
    world.add_sounds();
    auto g = world.game("sky.map", 0, 0);
    g->fuel = 1;
    Keys thrust{key_thrust};
    g->cycle(thrust.get());
    EXPECT_EQ(g->fuel, 0);
    EXPECT_EQ(g->ship_vy, -21);
    EXPECT_EQ(g->ship_frame, 1);
    int channel = g->thrust_channel;
    ASSERT_NE(channel, -1);
    EXPECT_TRUE(Mix_Playing(channel));
    g->cycle(thrust.get());
    EXPECT_EQ(g->fuel, 0);
    EXPECT_EQ(g->ship_vy, -19);  // gravity only
    EXPECT_EQ(g->ship_frame, 0);
    EXPECT_EQ(g->thrust_channel, -1);
    EXPECT_FALSE(Mix_Playing(channel));
    EXPECT_EQ(g->fuel_used, 1);
}

TEST_F(Flight, EmptyTankCannotThrustOrFire) {
    auto g = world.game("sky.map", 0, 0);
    Keys k{key_thrust, key_fire};
    g->cycle(k.get());
    EXPECT_EQ(g->ship_vy, 2);
    EXPECT_TRUE(g->bullets.is_empty());
    EXPECT_EQ(g->fuel_used, 0);
}

TEST_F(Flight, OnlyShipZeroHasRetroThrust) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ok());
    world.add_sounds();
    for (int ship : {1, 2}) {
        auto g = world.game("sky.map", 10, ship);
        Keys retro{key_antithrust};
        g->cycle(retro.get());
        EXPECT_EQ(g->ship_vx, 0);
        EXPECT_EQ(g->ship_vy, 2);
        EXPECT_EQ(g->fuel, 10 * SHIP_FUEL_UNIT[ship]);
        EXPECT_EQ(g->ship_frame, 0);
        EXPECT_EQ(g->thrust_channel, -1);
        EXPECT_EQ(Mixer::playing(g->sound_thrust), 0);
    }
    auto g = world.game("sky.map", 10, 0);
    Keys retro{key_antithrust};
    std::vector<int> frames;
    for (int i = 0; i < 6; i++) {
        g->cycle(retro.get());
        frames.push_back(g->ship_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{6, 7, 8, 9, 10, 6}));
    // Heading 0: sin is just above -1, so the push is 7 down per step.
    EXPECT_EQ(g->ship_vy, 6 * (7 + 2));
    EXPECT_EQ(g->fuel, 640 - 6);
    EXPECT_NE(g->thrust_channel, -1);
    EXPECT_EQ(Mixer::playing(g->sound_thrust), 1);
    // Thrust wins when both are held, and the flame goes back to 1..5.
    Keys both{key_thrust, key_antithrust};
    g->cycle(both.get());
    EXPECT_EQ(g->ship_frame, 1);
    EXPECT_EQ(g->ship_vy, 54 - 23 + 2);
    EXPECT_EQ(Mixer::playing(g->sound_thrust), 1);
    // Retro-thrust with an empty tank: no flame and no sound.
    g->fuel = 0;
    g->cycle(retro.get());
    EXPECT_EQ(g->ship_frame, 0);
    EXPECT_EQ(g->thrust_channel, -1);
}

TEST_F(Flight, RefuellingAddsEightTicksUpToAFullTank) {
    auto g = world.game("station.map", 0, 0);
    Keys none;
    // Station cell (4, 10): pixels 64..95 by 160..191.
    hold_ship(*g, 70, 170);
    g->cycle(none.get());
    EXPECT_EQ(g->fuel, 8);
    EXPECT_EQ(g->fuel_used, 0);
    g->fuel = 3196;
    hold_ship(*g, 70, 170);
    g->cycle(none.get());
    EXPECT_EQ(g->fuel, 3200);
    hold_ship(*g, 70, 170);
    g->cycle(none.get());
    EXPECT_EQ(g->fuel, 3200);
    // Type 2 holds 50 units of 96.
    auto big = world.game("station.map", 50, 2);
    hold_ship(*big, 95, 191);
    big->cycle(none.get());
    EXPECT_EQ(big->fuel, 4800);
    // Off the station nothing is added.
    auto off = world.game("station.map", 1, 0);
    hold_ship(*off, 96, 170);
    off->cycle(none.get());
    EXPECT_EQ(off->fuel, 64);
}

TEST_F(Flight, FuelSoundMarksEachCompletedUnit) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ok());
    world.add_sounds();
    Keys none;
    // old / unit < (fuel - 1) / unit: from 3 ticks the blip comes on the
    // eighth step (59 -> 67); from 3196 the cap gives no blip.
    struct Case {
        int ship;
        int start;
        int steps;
        std::vector<int> blip_steps;
    } cases[] = {
        {0, 3, 17, {8, 16}},
        {2, 3, 24, {12, 24}},
        {0, 3196, 3, {}},
        {0, 0, 16, {}},  // from a multiple of 8 the unit is reached exactly: no blip
    };
    for (const Case& c : cases) {
        auto g = world.game("station.map", 0, c.ship);
        g->fuel = c.start;
        std::vector<int> blips;
        int before = 0;
        for (int i = 1; i <= c.steps; i++) {
            hold_ship(*g, 70, 170);
            g->cycle(none.get());
            int now = Mixer::playing(g->sound_fuel);
            if (now > before) blips.push_back(i);
            before = now;
        }
        EXPECT_EQ(blips, c.blip_steps) << "ship " << c.ship << " from " << c.start;
        Mix_HaltChannel(-1);
    }
}

TEST_F(Flight, RefuellingGoesOnWhileTheShipExplodes) {
    auto g = world.game("station.map", 0, 1);
    g->ship_state = 1;
    Keys none;
    hold_ship(*g, 70, 170);
    g->cycle(none.get());
    EXPECT_EQ(g->fuel, 8);
}
