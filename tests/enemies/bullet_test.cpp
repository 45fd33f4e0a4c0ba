// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy bullets from firing to removal, bursts of shot-down bullets, wrecks.
#include <gtest/gtest.h>

#include "enemies/enemy.h"

namespace {

// Drives single enemies one frame at a time and compares their state and position with exact
// expected values. One state number carries a bullet's whole life: positive counts down the arming
// time, 0 is free flight, and negative counts down through the burst until the cycle call returns
// false, which means removal. Shot-down bullets and wrecks count upwards from 0 instead. The map
// size is passed in pixels, while positions and speeds are in 1/512 pixel, hence the factor 512
// throughout.
constexpr int MAP_W = 640;  // pixels
constexpr int MAP_H = 480;

// Fires into a temporary list and returns a copy of the enemy, so a test can step it without
// keeping the list. The start is given in whole pixels, but vx and vy stay in 1/512 pixel per
// frame.
Enemy flying_bullet(int px, int py, int vx, int vy, int state = 0) {
    List<Enemy> fired;
    fire_enemy_bullet(fired, nullptr, px * 512, py * 512, vx, vy, state);
    Enemy b = *fired.at(0);
    return b;
}

}  // namespace

TEST(EnemyBullet, FiringStepMakesAnArmedBulletAtTheEndOfTheList) {
    List<Enemy> fired;
    Enemy* earlier = new Enemy();
    fired.add(earlier);
    fire_enemy_bullet(fired, nullptr, 1000, -2000, 512, -256, 12);
    ASSERT_EQ(fired.length(), 2);
    EXPECT_EQ(fired.at(0), earlier);
    const Enemy& b = *fired.at(1);
    EXPECT_EQ(b.kind, ENEMY_BULLET);
    EXPECT_EQ(b.state, 12);
    EXPECT_EQ(b.hit_points, 1);
    EXPECT_EQ(b.sprite, 344);
    EXPECT_EQ(b.x, 1000);
    EXPECT_EQ(b.y, -2000);
    EXPECT_EQ(b.vx, 512);
    EXPECT_EQ(b.vy, -256);
}

TEST(EnemyBullet, ArmingIgnoresCollisionsUntilItsLastFrame) {
    // A cannon bullet inside a wall for its whole arming time flies on and
    // bursts in the frame the count reaches 0, without moving in that frame.
    Enemy b = flying_bullet(100, 100, 512, 0, 12);
    for (int frame = 1; frame <= 11; frame++) {
        ASSERT_TRUE(b.bullet_cycle(MAP_W, MAP_H, true));
        EXPECT_EQ(b.state, 12 - frame);
        EXPECT_EQ(b.x, (100 + frame) * 512);
    }
    // The twelfth call takes the count from 1 to 0 while still colliding, so the state goes
    // straight to -1 and x stays at the 111 pixels reached after eleven moves.
    ASSERT_TRUE(b.bullet_cycle(MAP_W, MAP_H, true));
    EXPECT_EQ(b.state, -1);
    EXPECT_EQ(b.x, 111 * 512);
}

TEST(EnemyBullet, ArmedBulletThatNoLongerOverlapsFliesOn) {
    Enemy b = flying_bullet(100, 100, 0, 512, 8);
    // Seven colliding frames bring the state from 8 to 1 and y to 107 pixels; the clear eighth
    // frame still moves, giving 108.
    for (int frame = 0; frame < 7; frame++) b.bullet_cycle(MAP_W, MAP_H, true);
    ASSERT_TRUE(b.bullet_cycle(MAP_W, MAP_H, false));  // arming ends clear of the wall
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.y, 108 * 512);
}

TEST(EnemyBullet, FlyingHasNoTimeLimitAndBurstStopsIt) {
    Enemy b = flying_bullet(10, 10, 100, 50);
    // The speeds are low enough to stay on the map: x ends at 5120 + 200000 = 205120, below the
    // limit of 640 * 512 = 327680.
    for (int frame = 1; frame <= 2000; frame++) {
        ASSERT_TRUE(b.bullet_cycle(MAP_W, MAP_H, false));
    }
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.x, 10 * 512 + 2000 * 100);
    EXPECT_EQ(b.y, 10 * 512 + 2000 * 50);

    // The frame it collides it starts bursting where it is.
    int x = b.x, y = b.y;
    ASSERT_TRUE(b.bullet_cycle(MAP_W, MAP_H, true));
    EXPECT_EQ(b.state, -1);
    EXPECT_EQ(b.x, x);
    EXPECT_EQ(b.y, y);
}

TEST(EnemyBullet, BurstCountsToMinus39AndIsRemovedAtMinus40) {
    Enemy b = flying_bullet(300, 200, 512, 512, -1);
    // Starting from -1, 38 calls keep the bullet and the 39th reaches -40 and returns false.
    for (int expected = -2; expected >= -39; expected--) {
        // Collisions no longer matter, and it does not move.
        ASSERT_TRUE(b.bullet_cycle(MAP_W, MAP_H, expected % 2 == 0));
        EXPECT_EQ(b.state, expected);
        EXPECT_EQ(b.x, 300 * 512);
        EXPECT_EQ(b.y, 200 * 512);
    }
    EXPECT_FALSE(b.bullet_cycle(MAP_W, MAP_H, false));
    EXPECT_EQ(b.state, -40);
}

TEST(EnemyBullet, MapEdgesAreInsideOnePixelPartBeyondIsOut) {
    struct Case {
        int x, y;  // 1/512 pixel
        bool keep;
    };
    // Both limits are inclusive: x = 327680 is kept and 327681 is dropped.
    const Case cases[] = {
        {0, 100 * 512, true},
        {MAP_W * 512, 100 * 512, true},
        {MAP_W * 512 + 1, 100 * 512, false},
        {-1, 100 * 512, false},
        {100 * 512, 0, true},
        {100 * 512, MAP_H * 512, true},
        {100 * 512, MAP_H * 512 + 1, false},
        {100 * 512, -1, false},
    };
    for (const Case& c : cases) {
        for (int state : {8, 0, -5}) {  // arming, flying, bursting alike
            Enemy b;
            b.kind = ENEMY_BULLET;
            b.x = c.x;
            b.y = c.y;
            b.state = state;
            EXPECT_EQ(b.bullet_cycle(MAP_W, MAP_H, false), c.keep)
                << "x=" << c.x << " y=" << c.y << " state=" << state;
        }
    }
}

TEST(EnemyBullet, EdgeIsTestedBeforeTheMoveOfTheFrame) {
    // A bullet on the right edge moves out this frame and leaves in the next.
    Enemy b = flying_bullet(MAP_W, 100, 512, 0);
    EXPECT_TRUE(b.bullet_cycle(MAP_W, MAP_H, false));
    EXPECT_EQ(b.x, (MAP_W + 1) * 512);
    EXPECT_FALSE(b.bullet_cycle(MAP_W, MAP_H, false));
}

TEST(EnemyDamage, DestroyedWhenStrengthDropsBelowOne) {
    Enemy cannon;
    cannon.hit_points = CANNON_HIT_POINTS;
    EXPECT_FALSE(cannon.damage(1));
    // Damage of 1 and 2 must leave at least one point and the next 1 must leave exactly 0, so this
    // only holds for a cannon starting with 4.
    EXPECT_FALSE(cannon.damage(2));
    EXPECT_TRUE(cannon.damage(1));
    EXPECT_EQ(cannon.hit_points, 0);
    EXPECT_TRUE(cannon.damage(4));  // a second hit in the same frame counts again

    Enemy turret;
    turret.hit_points = TURRET_HIT_POINTS;
    EXPECT_FALSE(turret.damage(4));
    EXPECT_FALSE(turret.damage(4));
    EXPECT_TRUE(turret.damage(4));
}

TEST(EnemyBurst, ShotDownBulletBurstsFor47FramesAndGoesAt48) {
    Enemy burst;
    burst.kind = ENEMY_BULLET_BURST;
    burst.state = 0;
    for (int expected = 1; expected <= 47; expected++) {
        ASSERT_TRUE(burst.burst_cycle());
        EXPECT_EQ(burst.state, expected);
    }
    EXPECT_FALSE(burst.burst_cycle());
    EXPECT_EQ(burst.state, 48);
}

TEST(EnemyWreck, ExplosionCountsTo48AndTheWreckStays) {
    Enemy wreck;
    wreck.kind = ENEMY_TANK_WRECK;
    wreck.state = 0;
    // Running well past 48 shows that the count stops there and that the call keeps returning
    // true, unlike the burst, which ends at that number.
    for (int frame = 1; frame <= 100; frame++) {
        ASSERT_TRUE(wreck.wreck_cycle());
        EXPECT_EQ(wreck.state, frame < 48 ? frame : 48);
    }
}
