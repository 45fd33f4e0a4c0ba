// SPDX-License-Identifier: GPL-3.0-or-later
// Play depends only on the key arrays: the same keys on the same level give
// the same state after every step, whatever the random generator did in
// between and whether or not the frames were drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "play/game_checkpoint.h"
#include "play/play_digest.h"
#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// Everything that fights: cannons in four directions, a fast cannon, a
// turret and a smart turret on the floor, a patrol and a hunter tank, a
// door worked by a switch, a fuel station and the ball.
MapText battle_map() {
    MapText m;
    m.rows.assign(30, std::string(40, '.'));
    m.rows[28] = std::string(40, '#');
    m.rows[29] = std::string(40, '#');
    for (int r = 0; r < 28; r++) m.rows[r][0] = m.rows[r][39] = '#';
    m.rows[27][12] = 'B';
    m.rows[27][20] = '^';
    m.rows[27][24] = 'f';
    m.rows[15][1] = '>';
    m.rows[12][38] = '<';
    m.rows[0][25] = 'v';
    m.rows[0][18] = 'v';
    m.rows[27][30] = 'T';
    m.rows[27][8] = 'R';
    m.rows[27][14] = 'S';
    m.rows[20][3] = 'D';
    m.rows[20][4] = 'd';
    m.rows[26][34] = 'F';
    // Door closed, worked by switch 1; a patrol and a hunter tank; background 0.
    m.tail = "0 1  2  16 35 0  27 35 3  0";
    return m;
}

int wrap180(int degrees) {
    int a = ((degrees % 360) + 360) % 360;
    return a > 180 ? a - 360 : a;
}

// A busy flight: weaving between waypoints low over the enemies, firing and
// beaming on a fixed rhythm of its own (no random draws).
Keys pilot(const Game& g, int step) {
    static const int waypoints[][2] = {{296, 250}, {328, 470}, {140, 470}, {500, 440}, {408, 250}};
    const int* w = waypoints[(step / 120) % 5];
    int want_vx = std::max(-300, std::min(300, (w[0] - g.ship_x / 512) * 24));
    int want_vy = std::max(-500, std::min(500, (w[1] - g.ship_y / 512) * 16));
    int lean = std::max(-40, std::min(40, (want_vx - g.ship_vx) / 4));
    int heading = wrap180(g.ship_angle);
    Keys k;
    if (heading < lean - 2) k.state[key_right] = 1;
    if (heading > lean + 2) k.state[key_left] = 1;
    if (g.ship_vy > want_vy - 60) k.state[key_thrust] = 1;
    if (step % 7 == 0 || step % 11 == 0) k.state[key_fire] = 1;
    if ((step / 23) % 3 == 0) k.state[key_attractor] = 1;
    if (step % 50 == 17) k.state[key_antithrust] = 1;
    return k;
}

struct PlayRecord {
    std::vector<uint64_t> states;
    std::vector<CycleResult> results;
};

// Plays the recorded keys; draw_every 0 never draws.
PlayRecord play_back(World& world, const std::vector<Keys>& keys, int draw_every, int rand_per_step) {
    auto g = world.game("battle.map", 99, 0);
    SDL_Surface* view = make_view();
    PlayRecord run;
    for (size_t i = 0; i < keys.size(); i++) {
        for (int r = 0; r < rand_per_step; r++) (void)run_random.next();
        CycleResult result = g->cycle(keys[i].get());
        run.results.push_back(result);
        run.states.push_back(play_state_digest(*g));
        if (draw_every > 0 && i % draw_every == 0) g->draw(view, 320, 240);
        if (result != CYCLE_CONTINUE) break;
    }
    SDL_FreeSurface(view);
    return run;
}

}  // namespace

TEST(DeterminismTest, SameKeysGiveTheSamePlayStateAfterEveryStep) {
    World world;
    world.add_map("battle.map", battle_map());

    // Record: the pilot flies, every frame is drawn.
    std::vector<Keys> keys;
    PlayRecord recorded;
    int enemy_bullets_seen = 0;
    {
        auto g = world.game("battle.map", 99, 0);
        ASSERT_GE(g->map->enemies.length(), 9);
        SDL_Surface* view = make_view();
        for (int step = 0; step < 700; step++) {
            keys.push_back(pilot(*g, step));
            CycleResult result = g->cycle(keys.back().get());
            recorded.results.push_back(result);
            recorded.states.push_back(play_state_digest(*g));
            g->draw(view, 320, 240);
            List<Enemy> view_list(g->map->enemies);
            Enemy* e;
            while (view_list.iterate(e)) enemy_bullets_seen += e->kind == ENEMY_BULLET;
            if (result != CYCLE_CONTINUE) break;
        }
        SDL_FreeSurface(view);
        // The flight was eventful enough to prove something.
        EXPECT_GT(g->shots_fired, 10);
        EXPECT_GT(g->shots_hit, 0);
        EXPECT_GT(g->fuel_used, 100);
    }
    ASSERT_GE(keys.size(), 300u);
    EXPECT_GT(enemy_bullets_seen, 20);

    // Play it back twice, with other users of the generator in between and
    // with different drawing.
    for (int i = 0; i < 12345; i++) (void)run_random.next();
    PlayRecord silent = play_back(world, keys, 0, 3);
    for (int i = 0; i < 777; i++) (void)run_random.next();
    PlayRecord sparse = play_back(world, keys, 3, 1);
    for (const PlayRecord* run : {&silent, &sparse}) {
        ASSERT_EQ(run->states.size(), recorded.states.size());
        for (size_t i = 0; i < recorded.states.size(); i++) {
            ASSERT_EQ(run->states[i], recorded.states[i]) << "first difference after step " << i;
            ASSERT_EQ(run->results[i], recorded.results[i]) << "step " << i;
        }
    }
}

// A checkpoint taken mid-flight and restored later, into the same Game after
// it flew on (bullets fired, enemies shot, doors moved) or into a fresh Game
// of the level, continues with the same state after every step as the
// flight that was never interrupted.
TEST(DeterminismTest, ACheckpointRestoredPlaysOnAsTheFlightItWasTakenFrom) {
    World world;
    world.add_map("battle.map", battle_map());
    std::vector<Keys> keys;
    std::vector<uint64_t> states;
    {
        auto g = world.game("battle.map", 99, 0);
        for (int step = 0; step < 700; step++) {
            keys.push_back(pilot(*g, step));
            CycleResult result = g->cycle(keys.back().get());
            states.push_back(play_state_digest(*g));
            if (result != CYCLE_CONTINUE) break;
        }
    }
    ASSERT_GE(keys.size(), 500u);
    const size_t early = 150, late = 450;
    auto g = world.game("battle.map", 99, 0);
    for (size_t i = 0; i < early; i++) g->cycle(keys[i].get());
    GameCheckpoint at_early(*g);
    int enemies_then = g->map->enemies.length();
    for (size_t i = early; i < late; i++) g->cycle(keys[i].get());
    ASSERT_EQ(play_state_digest(*g), states[late - 1]);
    GameCheckpoint at_late(*g);
    // The flight changed the map between the two checkpoints.
    ASSERT_NE(g->map->enemies.length(), enemies_then);
    for (int round = 0; round < 2; round++) {
        at_early.restore(*g);
        EXPECT_EQ(play_state_digest(*g), states[early - 1]) << "round " << round;
        for (size_t i = early; i < late; i++) {
            g->cycle(keys[i].get());
            ASSERT_EQ(play_state_digest(*g), states[i]) << "round " << round << ", step " << i;
        }
    }
    auto fresh = world.game("battle.map", 99, 0);
    at_late.restore(*fresh);
    for (size_t i = late; i < keys.size(); i++) {
        fresh->cycle(keys[i].get());
        ASSERT_EQ(play_state_digest(*fresh), states[i]) << "fresh Game, step " << i;
    }
}
