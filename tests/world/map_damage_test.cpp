// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "world/sound_counter.h"
#include "world/world_fixture.h"

namespace {

// One record to place before a shot. The tank_type value only matters for ENEMY_TANK rows, where
// it changes the reach; the other rows leave it at 0, except one wreck row that carries 3 to show
// a wreck stays out of reach.
struct Placed {
    int kind;
    int x, y;  // whole pixels; 1/512 pixel for bullets
    int tank_type;
};

// Unlike a bullet's position, a shot is always given in whole pixels.
struct Shot {
    int px, py;
};

}  // namespace

// Each case places its records in list order, fires one shot of damage 1 and finds the target by
// which record lost a point. Checking the untouched records too shows that a shot damages at most
// one of them.
TEST(MapDamage, ShotHitsTheNearestRecordWithinReach) {
    // Hit points are large, so every hit shows as a loss of exactly 1.
    struct Case {
        const char* name;
        std::vector<Placed> enemies;
        Shot shot;
        int hit;  // index of the damaged record, -1 none
    };
    // The d in the names is the squared distance in pixels from the shot to the record's reference
    // point. Cannons and turrets store their cell's top-left corner, so 8 is added first: a cannon
    // at (0, 128) is measured from (8, 136), and a shot at (15, 143) gives 49 + 49 = 98. Reach is
    // checked only for the first target; after that, being nearer is enough. From (20, 136) the
    // turret is at 144 and the cannon at 121, past its own reach, yet the cannon takes the hit
    // when it comes second.
    const Case cases[] = {
        {"cannon centre", {{ENEMY_CANNON, 0, 128, 0}}, {8, 136}, 0},
        {"cannon at d 98", {{ENEMY_CANNON, 0, 128, 0}}, {15, 143}, 0},
        {"cannon at d 130", {{ENEMY_CANNON, 0, 128, 0}}, {17, 143}, -1},
        {"cannon at d 100", {{ENEMY_CANNON, 0, 128, 0}}, {18, 136}, -1},
        {"fast cannon at d 82", {{ENEMY_FAST_CANNON, 0, 128, 0}}, {17, 137}, 0},
        {"turret at d 100", {{ENEMY_TURRET, 0, 128, 0}}, {18, 136}, 0},
        {"turret at d 196", {{ENEMY_TURRET, 0, 128, 0}}, {8, 150}, 0},
        {"turret at d 225", {{ENEMY_TURRET, 0, 128, 0}}, {8, 151}, -1},
        {"smart turret at d 196", {{ENEMY_SMART_TURRET, 0, 128, 0}}, {22, 136}, 0},
        {"patrol tank at d 100", {{ENEMY_TANK, 100, 100, 0}}, {110, 100}, -1},
        {"patrol tank at d 81", {{ENEMY_TANK, 100, 100, 2}}, {109, 100}, 0},
        {"hunter tank at d 100", {{ENEMY_TANK, 100, 100, 3}}, {110, 100}, 0},
        {"bullet by its centre", {{ENEMY_BULLET, 100 * 512 + 511, 20 * 512, 0}}, {109, 20}, 0},
        {"wreck never", {{ENEMY_TANK_WRECK, 100, 100, 3}}, {100, 100}, -1},
        {"burst never", {{ENEMY_BULLET_BURST, 100, 100, 0}}, {100, 100}, -1},
        {"equal distance: the earlier",
         {{ENEMY_TURRET, 0, 128, 0}, {ENEMY_TURRET, 20, 128, 0}}, {18, 136}, 0},
        {"equal distance, other order",
         {{ENEMY_TURRET, 20, 128, 0}, {ENEMY_TURRET, 0, 128, 0}}, {18, 136}, 0},
        {"nearer record replaces the target beyond its own reach",
         {{ENEMY_TURRET, 0, 128, 0}, {ENEMY_CANNON, 23, 128, 0}}, {20, 136}, 1},
        {"record beyond its reach is no first target",
         {{ENEMY_CANNON, 23, 128, 0}, {ENEMY_TURRET, 0, 128, 0}}, {20, 136}, 1},
        {"wreck nearer than a tank is skipped",
         {{ENEMY_TANK_WRECK, 100, 100, 0}, {ENEMY_TANK, 105, 100, 0}}, {100, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMap t(empty_map_text(8, 8));
        std::vector<Enemy*> placed;
        for (const Placed& p : c.enemies) {
            Enemy* e = add_enemy(t.map, p.kind, p.x, p.y, 1000);
            e->tank_type = p.tank_type;
            placed.push_back(e);
        }
        // Result 0 means nothing was hit and 1 means a hit that did not destroy. With 1000 points
        // and damage 1, destruction cannot occur here.
        int result = t.map.bullet_hit(c.shot.px, c.shot.py, 1);
        EXPECT_EQ(result, c.hit >= 0 ? 1 : 0);
        for (size_t i = 0; i < placed.size(); i++)
            EXPECT_EQ(placed[i]->hit_points, (int)i == c.hit ? 999 : 1000) << "record " << i;
    }
}

// Repeated shots at one record, checking the result of each. A weapon or tank is destroyed once
// its points reach zero or less: a tank with 10 points under power 4 goes 6, 2, -2 and returns 1,
// 1, 2. A bullet returns 1 even when its last point goes.
TEST(MapDamage, DamageCountsDownToDestruction) {
    struct Case {
        const char* name;
        int kind;
        int hit_points;
        int damage;
        std::vector<int> results;
    };
    const Case cases[] = {
        {"cannon, power 4", ENEMY_CANNON, 4, 4, {2}},
        {"cannon, power 1", ENEMY_CANNON, 4, 1, {1, 1, 1, 2}},
        {"fast cannon, power 2", ENEMY_FAST_CANNON, 8, 2, {1, 1, 1, 2}},
        {"turret, power 4", ENEMY_TURRET, 12, 4, {1, 1, 2}},
        {"tank, power 4", ENEMY_TANK, 10, 4, {1, 1, 2}},
        {"bullet: shot down, not destroyed", ENEMY_BULLET, 1, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMap t(empty_map_text(8, 8));
        // Shots land on the record's own reference point.
        int px = 40, py = 152;
        Enemy* e = nullptr;
        // The three branches place the reference point exactly at (px, py): bullets use 1/512
        // pixel, tanks store the point itself, and weapons store a corner 8 pixels up and left of
        // it.
        if (c.kind == ENEMY_BULLET) {
            e = add_enemy(t.map, c.kind, px * 512, py * 512, c.hit_points);
        } else if (c.kind == ENEMY_TANK) {
            e = add_enemy(t.map, c.kind, px, py, c.hit_points);
        } else {
            e = add_enemy(t.map, c.kind, px - 8, py - 8, c.hit_points);
        }
        ASSERT_NE(e, nullptr);
        for (size_t i = 0; i < c.results.size(); i++)
            EXPECT_EQ(t.map.bullet_hit(px, py, c.damage), c.results[i]) << "shot " << i;
    }
}

TEST(MapDamage, DestroyedWeaponLeavesAWreckedTileAndSmokeTheWayItFaced) {
    struct Case {
        int tile;
        int kind;
        int wreck;
        int vx, vy;
    };
    // The last digit of the wreck tile follows the facing: 0 up, 1 down, 2 right, 3 left. The
    // smoke velocity has the same direction, with negative vy pointing up. The tens depend on the
    // weapon's tile and not on its kind alone, since cannons leave 170, 180 or 200.
    const Case cases[] = {
        {154, ENEMY_TURRET, 180, 0, -128},       {155, ENEMY_TURRET, 181, 0, 128},
        {174, ENEMY_TURRET, 182, 128, 0},        {175, ENEMY_TURRET, 183, -128, 0},
        {386, ENEMY_SMART_TURRET, 180, 0, -128}, {407, ENEMY_SMART_TURRET, 183, -128, 0},
        {176, ENEMY_CANNON, 170, 0, -128},       {177, ENEMY_CANNON, 171, 0, 128},
        {179, ENEMY_CANNON, 173, -128, 0},       {196, ENEMY_FAST_CANNON, 180, 0, -128},
        {198, ENEMY_FAST_CANNON, 182, 128, 0},   {216, ENEMY_CANNON, 180, 0, -128},
        {219, ENEMY_CANNON, 183, -128, 0},       {236, ENEMY_CANNON, 200, 0, -128},
        {238, ENEMY_CANNON, 202, 128, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tile " + std::to_string(c.tile));
        // The weapon at cell (2, 9): pixels from (32, 144).
        TextMap t("4 2\n0 0 0 0\n0 0 " + std::to_string(c.tile + 1) + " 0\n0\n");
        // The map text stores each tile plus one, so tile 154 is written as 155, and the loader
        // creates the weapon's record from it.
        Enemy* weapon = t.map.enemies.at(0);
        ASSERT_NE(weapon, nullptr);
        ASSERT_EQ(weapon->kind, c.kind);
        EXPECT_EQ(t.map.bullet_hit(40, 152, 99), 2);
        EXPECT_EQ(t.map.tile_at(2, 9), c.wreck);
        // State -1 marks the record as finished; it stays in the list until the next cycle removes
        // it.
        EXPECT_EQ(weapon->state, -1);
        std::vector<SmokeSource*> smoke = records(t.map.smoke_sources);
        ASSERT_EQ(smoke.size(), 1u);
        // Smoke starts 6 pixels into the cell on both axes: 32 + 6 and 144 + 6.
        EXPECT_EQ(smoke[0]->x, 38);
        EXPECT_EQ(smoke[0]->y, 150);
        EXPECT_EQ(smoke[0]->vx, c.vx);
        EXPECT_EQ(smoke[0]->vy, c.vy);
        EXPECT_EQ(smoke[0]->age, 0);
    }
}

TEST(MapDamage, WeaponDestroyedTwiceInOneFrameSmokesOnce) {
    SoundCounter sound;
    if (!sound.open) GTEST_SKIP() << "no audio device";
    TestSheet mask;
    TextMap t("4 2\n0 0 0 0\n0 0 178 0\n0\n");
    Mix_Chunk* hit = sound.chunk();
    Mix_Chunk* boom = sound.chunk();
    t.map.set_sounds(nullptr, boom, hit, nullptr);
    Enemy* cannon = t.map.enemies.at(0);

    // A destroying shot plays both the hit and the explosion sound.
    EXPECT_EQ(t.map.bullet_hit(40, 152, 4), 2);
    EXPECT_EQ(sound.playing(hit), 1);
    EXPECT_EQ(sound.playing(boom), 1);
    // Still in the list until the next frame, and hit again by a second
    // shot of the same frame: it explodes again, but its cell is wrecked
    // already.
    ASSERT_EQ(t.map.enemies.at(0), cannon);
    EXPECT_EQ(t.map.bullet_hit(40, 152, 4), 2);
    EXPECT_EQ(sound.playing(hit), 2);
    EXPECT_EQ(sound.playing(boom), 2);
    // Tile 177 became 171 on the first shot. The second finds no weapon tile to convert, so no
    // second smoke source is added.
    EXPECT_EQ(t.map.tile_at(2, 9), 171);
    EXPECT_EQ(records(t.map.smoke_sources).size(), 1u);

    t.map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_TRUE(t.map.enemies.is_empty());
    // A plain hit plays the hit sound only.
    Enemy* tank = add_enemy(t.map, ENEMY_TANK, 100, 100, 10);
    EXPECT_EQ(t.map.bullet_hit(100, 100, 1), 1);
    EXPECT_EQ(sound.playing(hit), 3);
    EXPECT_EQ(sound.playing(boom), 2);
    EXPECT_EQ(tank->hit_points, 9);
}

// Unlike a weapon, a destroyed tank keeps its record, which changes kind in place. Its state must
// restart from 0, because a wreck counts its frames there; the tank begins at 1 here so that the
// reset shows.
TEST(MapDamage, DestroyedTankBecomesASmokingWreck) {
    TextMap t(empty_map_text(8, 8));
    Enemy* tank = add_enemy(t.map, ENEMY_TANK, 60, 150, 10, 1);
    tank->tank_type = 1;
    EXPECT_EQ(t.map.bullet_hit(60, 150, 10), 2);
    EXPECT_EQ(tank->kind, ENEMY_TANK_WRECK);
    EXPECT_EQ(tank->state, 0);
    EXPECT_EQ(tank->tank_type, 1);
    std::vector<SmokeSource*> smoke = records(t.map.smoke_sources);
    ASSERT_EQ(smoke.size(), 1u);
    // Tank smoke starts at the tank's own point, without the cell offset used for weapons, and
    // rises.
    EXPECT_EQ(smoke[0]->x, 60);
    EXPECT_EQ(smoke[0]->y, 150);
    EXPECT_EQ(smoke[0]->vx, 0);
    EXPECT_EQ(smoke[0]->vy, -128);
    // A wreck cannot be hit again.
    EXPECT_EQ(t.map.bullet_hit(60, 150, 10), 0);
    EXPECT_EQ(records(t.map.smoke_sources).size(), 1u);
}

// Bursting changes the record's units: a bullet's position is in 1/512 pixel, a burst's in whole
// pixels. The fraction is dropped, so 100 * 512 + 511 becomes 100, not 101.
TEST(MapDamage, ShotDownBulletBurstsAtItsWholePixel) {
    struct Case {
        int x, y, state;
        int burst_x, burst_y;
    };
    const Case cases[] = {
        {51200, 10240, 0, 100, 20},
        {100 * 512 + 511, 20 * 512, 0, 100, 20},
        {51200, 10240, 9, 100, 20},  // still arming
        {51200, 10240, -5, 100, 20}, // already bursting on a wall
    };
    for (const Case& c : cases) {
        TextMap t(empty_map_text(8, 8));
        Enemy* bullet = add_enemy(t.map, ENEMY_BULLET, c.x, c.y, 1, c.state);
        EXPECT_EQ(t.map.bullet_hit(100, 20, 1), 1);
        EXPECT_EQ(bullet->kind, ENEMY_BULLET_BURST);
        // The burst starts at 0 whatever the bullet's state was, here also 9 and -5.
        EXPECT_EQ(bullet->state, 0);
        EXPECT_EQ(bullet->x, c.burst_x);
        EXPECT_EQ(bullet->y, c.burst_y);
        EXPECT_TRUE(t.map.smoke_sources.is_empty());
    }
}
