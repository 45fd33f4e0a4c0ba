// SPDX-License-Identifier: GPL-3.0-or-later
// A long busy flight: 100,000 steps (half an hour of play) on the crowded
// level, under the sanitizers in CI. Nothing may grow without bound: the
// enemies' bullets, their bursts and the smoke come and go.
#include <gtest/gtest.h>

#include "play/play_fixture.h"
#include "world/map.h"
#include "world/stress_level.h"

using namespace play_fixture;

namespace {

int count_of(const Map& map, int kind) {
    int n = 0;
    List<Enemy> view(map.enemies);
    Enemy* e;
    while (view.iterate(e)) n += e->kind == kind;
    return n;
}

TEST(LongPlay, HundredThousandBusyStepsKeepEveryListBounded) {
    World world;
    world.dir.write("maps/stress.map", stress::map_text());
    auto game = world.game("stress.map", 99, 1);
    ASSERT_TRUE(game->is_valid());
    Map& map = *game->map;
    const int weapons = map.enemies.length();
    ASSERT_GT(weapons, 60);
    int most_enemies = 0, most_smoke = 0, bullets_seen = 0;
    for (int step = 0; step < 100000; step++) {
        // The ship sweeps the hall again and again and is put back whenever
        // it is hit, so the enemies never stop shooting at it.
        if (game->ship_state != 0 || game->fuel < 200) {
            game->ship_state = 0;
            game->ship_frame = 0;
            game->fuel = 50 * 64;
        }
        int phase = step % 800;
        int x = 40 + (phase < 400 ? phase * 2 : (800 - phase) * 2);
        game->ship_x = x * 512;
        game->ship_y = (MAP_SKY_ROWS * 16 + 16 * 10) * 512;
        game->ship_vx = 0;
        game->ship_vy = 0;
        Keys keys;
        keys.state[key_thrust] = step % 3 == 0;
        keys.state[step % 40 < 20 ? key_left : key_right] = 1;
        keys.state[key_fire] = step % 6 == 0;
        keys.state[key_attractor] = step % 50 < 25;
        game->cycle(keys.get());
        if (step % 1000 == 0) {
            most_enemies = std::max(most_enemies, map.enemies.length());
            most_smoke = std::max(most_smoke, map.smoke.length());
            bullets_seen += count_of(map, ENEMY_BULLET);
        }
    }
    EXPECT_GT(bullets_seen, 100);  // it was a fight
    EXPECT_LT(most_enemies, weapons + 400);
    EXPECT_LT(most_smoke, 5000);
}

}  // namespace
