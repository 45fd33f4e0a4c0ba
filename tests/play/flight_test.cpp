// SPDX-License-Identifier: GPL-3.0-or-later
// Whole flights: a Game built from a level pack, steered only through key
// arrays by a small autopilot, from the start to the end of the level; and
// the ways a flight ends on walls, enemies and enemy bullets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "packs/pack.h"
#include "packs/pack_codec.h"
#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// A cave 30 columns wide: open sky above a floor, the ball stand to the
// left of the starting column, a wall on the far right.
MapText pack_cave() {
    MapText m;
    m.rows.assign(24, std::string(30, '.'));
    m.rows[22] = std::string(30, '#');
    m.rows[23] = std::string(30, '#');
    m.rows[21][9] = 'B';
    for (int r = 0; r < 22; r++) m.rows[r][29] = '#';
    return m;
}

int wrap180(int degrees) {
    int d = ((degrees % 360) + 360) % 360;
    return d > 180 ? d - 360 : d;
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Chooses the flight keys for one step from what the ship does now: leans
// toward the target column and thrusts to hold the wanted climb or sink rate,
// allowing itself some extra climb while it leans to gather sideways speed.
Keys autopilot(const Game& g, int target_x, int target_y, bool attract) {
    int x = g.ship_x / 512;
    int y = g.ship_y / 512;
    int want_vx = clamp((target_x - x) * 24, -300, 300);
    int want_vy = clamp((target_y - y) * 8, -300, 300);
    int vx_error = want_vx - g.ship_vx;
    int lean = clamp(vx_error / 4, -40, 40);
    int heading = wrap180(g.ship_angle);
    Keys k;
    if (heading < lean - 2) k.state[key_right] = 1;
    if (heading > lean + 2) k.state[key_left] = 1;
    bool leaning_right_way = (vx_error > 0 && heading > 8) || (vx_error < 0 && heading < -8);
    int slack = leaning_right_way && std::abs(vx_error) > 30 ? 120 : 0;
    if (g.ship_vy > want_vy - slack) k.state[key_thrust] = 1;
    if (attract) k.state[key_attractor] = 1;
    return k;
}

struct Flights : ::testing::Test {
    World world;
    void SetUp() override { world.add_map("cave.map", pack_cave()); }
};

}  // namespace

TEST_F(Flights, LevelFromAPackIsFlownFromStartToFinish) {
    // The pack names the cave twice with different fuel; the second level is
    // the one played, through the tables exactly as the screens use them.
    std::string plain =
        "2\n"
        "map none.map\ntitle SOMEWHERE ELSE\ncode aaa\nfuel 10\n"
        "map cave.map\ntitle THE CAVE\ncode bbb\nfuel 40\n";
    write_text_file(world.dir.file("maps/flight.lp"), pack_encode_bytes(plain));
    ScopedChdir here(world.dir.path());
    ASSERT_TRUE(here.ok());
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "flight.lp");
    ASSERT_TRUE(pack_load());
    ASSERT_EQ(level_count, 2);
    Game g("graphics/", "sound/", "maps/", level_fuel[1], level_map_file[1].c_str(), 0);
    ASSERT_TRUE(g.is_valid());
    EXPECT_EQ(g.fuel, 40 * 64);
    ASSERT_EQ(g.map->get_width(), 30);

    Keys none;
    // It falls.
    int y0 = g.ship_y;
    for (int i = 0; i < 30; i++) ASSERT_EQ(g.cycle(none.get()), CYCLE_CONTINUE);
    EXPECT_GT(g.ship_y, y0);
    EXPECT_GT(g.ship_vy, 0);
    // It turns and fires one shot.
    Keys right{key_right};
    for (int i = 0; i < 5; i++) g.cycle(right.get());
    EXPECT_EQ(g.ship_angle, 20);
    Keys fire{key_fire};
    g.cycle(fire.get());
    EXPECT_EQ(g.shots_fired, 1);

    // Down to the ball, hover over it with the attractor until it is caught.
    int ball_cx = g.ball_x / 512 + 8;
    int ball_cy = g.ball_y / 512 + 8;
    int steps = 0;
    bool caught = false;
    while (!caught && steps < 3000) {
        int x = g.ship_x / 512;
        int y = g.ship_y / 512;
        bool near = std::abs(x - ball_cx) < 6 && std::abs(y - (ball_cy - 22)) < 12;
        Keys k = autopilot(g, ball_cx, ball_cy - 22, near);
        ASSERT_EQ(g.cycle(k.get()), CYCLE_CONTINUE) << "step " << steps;
        ASSERT_EQ(g.ship_state, 0) << "crashed at step " << steps;
        caught = g.ball_state == 0;
        steps++;
    }
    ASSERT_TRUE(caught) << "ship at " << g.ship_x / 512 << "," << g.ship_y / 512;
    EXPECT_EQ(g.bullets.length(), 0);  // the shot has left through the top

    // Tow it up and out through the top.
    CycleResult r = CYCLE_CONTINUE;
    steps = 0;
    while (r == CYCLE_CONTINUE && steps < 3000) {
        Keys k = autopilot(g, ball_cx, -40, false);
        r = g.cycle(k.get());
        ASSERT_EQ(g.ship_state, 0) << "crashed while towing at step " << steps;
        steps++;
    }
    EXPECT_EQ(r, CYCLE_LEVEL_DONE);
    EXPECT_GT(g.fuel_used, 40);
    EXPECT_EQ(g.get_statistic(2), g.fuel);
}

TEST_F(Flights, ShipThatDoesNothingFallsAndCrashesOnTheFloor) {
    auto g = world.game("cave.map", 10, 1);
    Keys none;
    CycleResult r = CYCLE_CONTINUE;
    int steps = 0;
    int crash_step = -1;
    while (r == CYCLE_CONTINUE && steps < 2000) {
        r = g->cycle(none.get());
        steps++;
        if (crash_step < 0 && g->ship_state == 1) crash_step = steps;
    }
    ASSERT_GT(crash_step, 0);
    EXPECT_EQ(r, CYCLE_SHIP_LOST);
    EXPECT_EQ(steps, crash_step + 96);
    // The floor starts at pixel 480; the ship's 8x8 shape reaches 4 below
    // its point, and it falls less than 4 pixels per step.
    EXPECT_GE(g->ship_y / 512, 480 - 4);
}

TEST_F(Flights, CannonsAndTheirBulletsDestroyTheShip) {
    // A cannon facing up in the floor under the starting column.
    MapText m = pack_cave();
    m.rows[21][15] = '^';
    world.add_map("cannon.map", m);
    auto g = world.game("cannon.map", 10, 1);
    ASSERT_EQ(g->map->enemies.length(), 1);
    Keys none;
    bool bullet_seen = false;
    int steps = 0;
    // Hover high above it: only its bullets can reach the ship there.
    while (g->ship_state == 0 && steps < 2000) {
        hold_ship(*g, 248, 330);
        g->cycle(none.get());
        List<Enemy> view(g->map->enemies);
        Enemy* e;
        while (view.iterate(e)) bullet_seen = bullet_seen || e->kind == ENEMY_BULLET;
        steps++;
    }
    EXPECT_TRUE(bullet_seen);
    EXPECT_EQ(g->ship_state, 1);
    EXPECT_LT(steps, 400);
    // Flying into the cannon itself is as deadly as a wall.
    auto h = world.game("cannon.map", 10, 1);
    hold_ship(*h, 248, 8 * 16 + 21 * 16 + 8);
    h->cycle(none.get());
    EXPECT_EQ(h->ship_state, 1);
}

TEST_F(Flights, ShotsDamageAndDestroyEnemiesAndAreCounted) {
    // A cannon facing up at column 20 of file row 10, shot at from its left.
    MapText m;
    m.rows.assign(24, std::string(30, '.'));
    m.rows[10][20] = '^';
    world.add_map("target.map", m);
    const int cannon_cx = 20 * 16 + 8;
    const int cannon_cy = 18 * 16 + 8;
    struct Case {
        int ship;
        int shots;
        int hits;
        int destroyed;
    } cases[] = {
        {0, 3, 3, 0},  // power 1 against 4 hit points
        {0, 4, 4, 1},
        {1, 2, 2, 1},  // power 2
        {2, 1, 1, 1},  // power 4
        {2, 2, 1, 1},  // the second shot bursts on the wreck: nothing left to hit
    };
    for (const Case& c : cases) {
        auto g = world.game("target.map", 50, c.ship);
        g->ship_angle = 90;
        Keys fire{key_fire};
        Keys none;
        for (int step = 0; step < 200; step++) {
            hold_ship(*g, cannon_cx - 70, cannon_cy);
            bool press = step % 40 == 0 && step / 40 < c.shots;
            g->cycle(press ? fire.get() : none.get());
        }
        EXPECT_EQ(g->shots_fired, c.shots);
        EXPECT_EQ(g->shots_hit, c.hits) << "ship " << c.ship << ", " << c.shots << " shots";
        EXPECT_EQ(g->enemies_destroyed, c.destroyed) << "ship " << c.ship << ", " << c.shots << " shots";
        EXPECT_EQ(g->map->enemies.length(), c.destroyed ? 0 : 1);
    }
}
