// SPDX-License-Identifier: GPL-3.0-or-later
// The ship's gun and bullets, the crash and the explosion.
#include <gtest/gtest.h>

#include <vector>

#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// Open sky 40x30 with a wall block at columns 30..31, file rows 0..29, and a
// small block at column 5, file row 10.
MapText range_map() {
    MapText m;
    m.rows.assign(30, std::string(40, '.'));
    for (auto& row : m.rows) row[30] = row[31] = '#';
    m.rows[10][5] = '#';
    return m;
}

struct Weapons : ::testing::Test {
    World world;
    void SetUp() override {
        world.add_map("range.map", range_map());
        MapText sky;
        sky.rows.assign(30, std::string(40, '.'));
        world.add_map("sky.map", sky);
    }
};

ShipBullet* only_bullet(Game& g) {
    EXPECT_EQ(g.bullets.length(), 1);
    return g.bullets.at(0);
}

}  // namespace

TEST_F(Weapons, AShotNeedsItsFullCostInFuel) {
    struct Case {
        int ship;
        int fuel;
        bool fires;
    } cases[] = {
        {0, 39, false}, {0, 40, true}, {1, 63, false}, {1, 64, true}, {2, 95, false}, {2, 96, true},
    };
    for (const Case& c : cases) {
        auto g = world.game("sky.map", 0, c.ship);
        g->fuel = c.fuel;
        Keys fire{key_fire};
        g->cycle(fire.get());
        EXPECT_EQ(g->bullets.length(), c.fires ? 1 : 0) << "ship " << c.ship << " fuel " << c.fuel;
        EXPECT_EQ(g->fuel, c.fires ? 0 : c.fuel);
        EXPECT_EQ(g->fuel_used, c.fires ? c.fuel : 0);
        EXPECT_EQ(g->shots_fired, c.fires ? 1 : 0);
    }
}

TEST_F(Weapons, HoldingFireShootsOncePerPress) {
    auto g = world.game("sky.map", 50, 0);
    g->ship_angle = 90;
    Keys fire{key_fire};
    Keys none;
    for (int i = 0; i < 10; i++) g->cycle(fire.get());
    EXPECT_EQ(g->shots_fired, 1);
    g->cycle(none.get());
    g->cycle(fire.get());
    g->cycle(fire.get());
    EXPECT_EQ(g->shots_fired, 2);
    EXPECT_EQ(g->bullets.length(), 2);
}

TEST_F(Weapons, ShotsFlyFromTheShipsPointAlongTheHeading) {
    struct Case {
        int ship;
        int heading;
        int vx;
        int vy;
    } cases[] = {
        {0, 0, 0, -2047},  // not -2048: the heading uses 3.141592
        {0, 90, 2048, 0},
        {0, 180, 0, 2047},
        {1, 0, 0, -1535},
        {2, 0, 0, -1023},
        {2, 270, -1023, 0},
    };
    for (const Case& c : cases) {
        auto g = world.game("sky.map", 50, c.ship);
        g->ship_angle = c.heading;
        g->ship_vx = 300;  // the ship's own speed is not added
        int x = g->ship_x;
        int y = g->ship_y;
        Keys fire{key_fire};
        g->cycle(fire.get());
        ShipBullet* b = only_bullet(*g);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->vx, c.vx) << "ship " << c.ship << " heading " << c.heading;
        EXPECT_EQ(b->vy, c.vy) << "ship " << c.ship << " heading " << c.heading;
        // Its cell is centred on the ship and it moved once in the same step.
        EXPECT_EQ(b->x, x - 4096 + c.vx);
        EXPECT_EQ(b->y, y - 4096 + c.vy);
        EXPECT_EQ(b->state, 0);
    }
}

TEST_F(Weapons, BulletBurstsOnAWallWithoutAHitAndGoes39StepsLater) {
    auto g = world.game("range.map", 50, 0);
    Keys fire{key_fire};
    Keys none;
    // Wall from pixel 480; ship at 400 holding still, nose right.
    g->ship_angle = 90;
    hold_ship(*g, 400, 300);
    g->cycle(fire.get());
    int burst_step = 0;
    int burst_x = 0;
    for (int step = 2; step < 100 && burst_step == 0; step++) {
        hold_ship(*g, 400, 300);
        g->cycle(none.get());
        ShipBullet* b = only_bullet(*g);
        if (b->state == 1) {
            burst_step = step;
            burst_x = b->x;
        }
    }
    ASSERT_NE(burst_step, 0);
    // The 4x4 shape spans cell pixels 6..9: it first touches pixel 480 when
    // the cell's left edge reaches 471..474.
    EXPECT_GE(burst_x / 512 + 9, 480);
    EXPECT_LT(burst_x / 512 + 9 - 4, 480);
    EXPECT_EQ(g->shots_hit, 0);
    EXPECT_EQ(g->enemies_destroyed, 0);
    for (int i = 1; i < 39; i++) {
        hold_ship(*g, 400, 300);
        g->cycle(none.get());
        ShipBullet* b = only_bullet(*g);
        EXPECT_EQ(b->state, 1 + i);
        EXPECT_EQ(b->x, burst_x);  // it stays where it burst
    }
    hold_ship(*g, 400, 300);
    g->cycle(none.get());
    EXPECT_TRUE(g->bullets.is_empty());
}

TEST_F(Weapons, BulletsLeaveOnlyWhenMoreThanEightPixelsBeyondTheMap) {
    // The sky map is 640 x 608 pixels.
    const int right = 640 * 512 + 4096;
    const int bottom = 608 * 512 + 4096;
    struct Case {
        int x, y, vx, vy;
        bool kept;
    } cases[] = {
        {right - 100, 1000, 100, 0, true},   {right - 100, 1000, 101, 0, false},
        {-4096 + 100, 1000, -100, 0, true},  {-4096 + 100, 1000, -101, 0, false},
        {1000, bottom - 50, 0, 50, true},    {1000, bottom - 50, 0, 51, false},
        {1000, -4096 + 50, 0, -50, true},    {1000, -4096 + 50, 0, -51, false},
    };
    for (const Case& c : cases) {
        auto g = world.game("sky.map", 0, 1);
        g->bullets.add(new ShipBullet{c.x, c.y, c.vx, c.vy, 0});
        Keys none;
        g->cycle(none.get());
        EXPECT_EQ(g->bullets.length(), c.kept ? 1 : 0)
            << "at " << c.x << "," << c.y << " moving " << c.vx << "," << c.vy;
    }
}

TEST_F(Weapons, BurstingBulletsCountOnWhereverTheyAre) {
    auto g = world.game("sky.map", 0, 1);
    // A burst far outside the map is not removed early: it counts to 40.
    g->bullets.add(new ShipBullet{-900000, -900000, 5, 5, 38});
    g->bullets.add(new ShipBullet{1000, 1000, 0, 0, 1});
    Keys none;
    g->cycle(none.get());
    ASSERT_EQ(g->bullets.length(), 2);
    EXPECT_EQ(g->bullets.at(0)->state, 39);
    EXPECT_EQ(g->bullets.at(0)->x, -900000);
    g->cycle(none.get());
    ASSERT_EQ(g->bullets.length(), 1);
    EXPECT_EQ(g->bullets.at(0)->state, 3);
}

TEST_F(Weapons, CrashQuartersTheSpeedTowardZero) {
    struct Case {
        int vx, vy;          // before the step
        int crash_vx, crash_vy;
    } cases[] = {
        {-8, -9, -1, -1},  // after drag and gravity: -7 and -7
        {8, 5, 1, 1},      // 7 and 7
        {0, 10, 0, 3},     // 0 and 12
        {-1000, -40, -249, -9},
    };
    for (const Case& c : cases) {
        auto g = world.game("range.map", 0, 1);
        // Inside the block at column 5, row 18.
        g->ship_x = 88 * 512;
        g->ship_y = 296 * 512;
        g->ship_vx = c.vx;
        g->ship_vy = c.vy;
        // Keep the ship inside the block whatever the speed.
        if (c.vx == -1000) g->ship_x = 92 * 512;
        Keys none;
        g->cycle(none.get());
        EXPECT_EQ(g->ship_state, 1);
        EXPECT_EQ(g->ship_frame, 0);
        EXPECT_EQ(g->ship_vx, c.crash_vx) << c.vx;
        EXPECT_EQ(g->ship_vy, c.crash_vy) << c.vy;
    }
}

TEST_F(Weapons, ExplosionReportsTheShipLost96StepsAfterTheCrash) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ok());
    world.add_sounds();
    auto g = world.game("range.map", 50, 1);
    g->fade = 1.0f;
    g->fade_mode = 0;
    Keys thrust{key_thrust};
    g->cycle(thrust.get());
    EXPECT_NE(g->thrust_channel, -1);
    // Into the wall with the engine running.
    hold_ship(*g, 485, 300);
    EXPECT_EQ(g->cycle(thrust.get()), CYCLE_CONTINUE);
    ASSERT_EQ(g->ship_state, 1);
    EXPECT_EQ(Mixer::playing(g->sound_explosion), 1);
    for (int i = 1; i <= 95; i++) {
        EXPECT_EQ(g->cycle(thrust.get()), CYCLE_CONTINUE) << i;
        EXPECT_EQ(g->ship_frame, i);
        EXPECT_EQ(g->thrust_channel, -1);  // halted in every step of the explosion
        EXPECT_EQ(g->fade_mode, i >= 64 ? 2 : 0) << i;
    }
    EXPECT_EQ(Mixer::playing(g->sound_thrust), 0);
    EXPECT_EQ(Mixer::playing(g->sound_explosion), 1);  // never a second time
    EXPECT_EQ(g->cycle(thrust.get()), CYCLE_SHIP_LOST);
    EXPECT_EQ(g->ship_frame, 96);
    // The thrust key was held throughout, but no fuel burned after the crash.
    EXPECT_EQ(g->fuel_used, 2);
}

TEST_F(Weapons, ExplodingShipFallsThroughWallsAndEscapeStillAborts) {
    auto g = world.game("range.map", 50, 1);
    g->ship_state = 1;
    g->ship_x = 485 * 512;
    g->ship_y = 300 * 512;
    Keys fire{key_fire};
    Keys none;
    for (int i = 0; i < 10; i++) g->cycle(i % 2 ? fire.get() : none.get());
    EXPECT_GT(g->ship_y, 300 * 512);
    EXPECT_EQ(g->ship_state, 1);
    EXPECT_EQ(g->shots_fired, 0);  // the gun is dead
    Keys escape{KEY_ESCAPE};
    EXPECT_EQ(g->cycle(escape.get()), CYCLE_ABORTED);
}

TEST_F(Weapons, AShotFiredInTheStepOfTheCrashStillLeaves) {
    auto g = world.game("range.map", 50, 0);
    hold_ship(*g, 88, 296);
    Keys fire{key_fire};
    Keys none;
    g->cycle(fire.get());
    EXPECT_EQ(g->ship_state, 1);
    EXPECT_EQ(g->shots_fired, 1);
    EXPECT_EQ(g->bullets.length(), 1);
    g->cycle(none.get());
    g->cycle(fire.get());
    EXPECT_EQ(g->shots_fired, 1);
}
