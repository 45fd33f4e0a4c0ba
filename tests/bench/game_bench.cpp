// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one step and of one frame of play on a crowded level: 40 cannons,
// 10 turrets, 10 smart turrets, 6 tanks, about 100 enemy bullets in flight,
// smoke rising, the ship flying and shooting.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

constexpr int COLUMNS = 60;
constexpr int BULLETS_IN_FLIGHT = 100;

MapText stress_map() {
    MapText m;
    m.rows.assign(30, std::string(COLUMNS, '.'));
    m.rows[0] = std::string(COLUMNS, '#');
    m.rows[28] = std::string(COLUMNS, '#');
    m.rows[29] = std::string(COLUMNS, '#');
    // A ledge across the middle for the tanks.
    for (int c = 8; c < 52; c++) m.rows[15][c] = '#';
    // Floor: 20 cannons, 10 turrets and 10 smart turrets; ceiling: 20 cannons.
    int placed = 0;
    for (int c = 2; c < COLUMNS - 2 && placed < 40; c++, placed++) {
        char kind = placed % 4 == 1 ? 'T' : placed % 4 == 3 ? 'R' : '^';
        m.rows[27][c] = kind;
    }
    for (int i = 0; i < 20; i++) m.rows[1][4 + i * 2 + (i >= 10 ? 8 : 0)] = 'v';
    // Six tanks on the ledge (map row 22 stands on file row 15); hunters too.
    m.tail = "6  12 22 0  18 22 1  24 22 2  30 22 3  36 22 0  42 22 3  0";
    return m;
}

// Fixed sequence, so every run of the benchmark does the same work.
struct Lcg {
    unsigned v = 12345;
    int next(int n) {
        v = v * 1103515245u + 12345u;
        return (int)((v >> 16) % (unsigned)n);
    }
};

class Stress {
public:
    World world;
    std::unique_ptr<Game> game;
    Lcg lcg;
    int step = 0;
    bool crowd = true;  // keep the bullets and smoke topped up

    explicit Stress(bool crowded = true) : crowd(crowded) {
        world.add_map("stress.map", stress_map());
        game = world.game("stress.map", 99, 1);
        game->fade = 1.0f;
        game->fade_mode = 0;
        for (int i = 0; i < 200; i++) advance();
    }

    int enemies_of(int kind) const {
        int n = 0;
        List<Enemy> view(game->map->enemies);
        Enemy* e;
        while (view.iterate(e)) n += e->kind == kind;
        return n;
    }

    // One step of play with the crowd kept up: bullets, smoke and a ship
    // that goes on flying whatever hits it.
    void advance() {
        Map& map = *game->map;
        int in_flight = crowd ? enemies_of(ENEMY_BULLET) : BULLETS_IN_FLIGHT;
        for (; in_flight < BULLETS_IN_FLIGHT; in_flight++) {
            Enemy* e = new Enemy;
            e->kind = ENEMY_BULLET;
            e->x = (32 + lcg.next(COLUMNS * 16 - 64)) * 512;
            e->y = (8 * 16 + 20 + lcg.next(200)) * 512;
            e->vx = lcg.next(513) - 256;
            e->vy = lcg.next(513) - 256;
            e->hit_points = 1;
            e->sprite = ENEMY_BULLET_SPRITE;
            map.enemies.add(e);
        }
        if (crowd && map.smoke_sources.length() < 6)
            map.smoke_sources.add(new SmokeSource{100 + lcg.next(700), 500, 0, -128, 0});
        if (game->ship_state != 0 || game->fuel < 200) {
            game->ship_state = 0;
            game->ship_frame = 0;
            game->fuel = 50 * 64;
        }
        // Round and round the lower hall, nose turning, gun firing.
        int phase = step % 400;
        int x = 80 + (phase < 200 ? phase * 4 : (400 - phase) * 4);
        game->ship_x = x * 512;
        game->ship_y = (8 * 16 + 16 * 20) * 512;
        game->ship_vx = phase < 200 ? 300 : -300;
        game->ship_vy = -2;
        Keys keys;
        keys.state[key_thrust] = step % 3 == 0;
        keys.state[step % 40 < 20 ? key_left : key_right] = 1;
        keys.state[key_fire] = step % 6 == 0;
        keys.state[key_attractor] = step % 50 < 25;
        game->cycle(keys.get());
        step++;
    }
};

void BM_GameCycle(benchmark::State& state) {
    Stress stress;
    for (auto _ : state) stress.advance();
    state.SetItemsProcessed(state.iterations());
    state.counters["enemy_bullets"] = stress.enemies_of(ENEMY_BULLET);
    state.counters["cannons"] = stress.enemies_of(ENEMY_CANNON);
    state.counters["turrets"] = stress.enemies_of(ENEMY_TURRET) + stress.enemies_of(ENEMY_SMART_TURRET);
    state.counters["tanks"] = stress.enemies_of(ENEMY_TANK) + stress.enemies_of(ENEMY_TANK_WRECK);
    state.counters["smoke"] = stress.game->map->smoke.length();
    state.counters["ship_bullets"] = stress.game->bullets.length();
}
BENCHMARK(BM_GameCycle)->Unit(benchmark::kMicrosecond);

// The same level with only the bullets and smoke its enemies make themselves.
void BM_GameCycleOwnFire(benchmark::State& state) {
    Stress stress(false);
    for (auto _ : state) stress.advance();
    state.SetItemsProcessed(state.iterations());
    state.counters["enemy_bullets"] = stress.enemies_of(ENEMY_BULLET);
    state.counters["smoke"] = stress.game->map->smoke.length();
}
BENCHMARK(BM_GameCycleOwnFire)->Unit(benchmark::kMicrosecond);

// The Map's own share of a step on the same level, for comparison.
void BM_MapCycleAlone(benchmark::State& state) {
    Stress stress;
    Game& g = *stress.game;
    for (auto _ : state) {
        state.PauseTiming();
        stress.advance();
        state.ResumeTiming();
        g.map->cycle(g.ship_x / 512, g.ship_y / 512, g.ship_vx, g.ship_vy, g.mask_tiles);
    }
}
BENCHMARK(BM_MapCycleAlone)->Unit(benchmark::kMicrosecond);

// The Game's own collision tests of a busy step: the ship, the ball's five
// contact tests and ten flying bullets.
void BM_GameCollisionTests(benchmark::State& state) {
    Stress stress;
    Game& g = *stress.game;
    int hits = 0;
    for (auto _ : state) {
        hits += g.ship_collides();
        int bx = g.ship_x / 512 - 8;
        int by = g.ship_y / 512 + 12;
        for (int tile : {360, 360, 340, 342, 362}) hits += g.mask_collides(tile, bx, by);
        for (int i = 0; i < 10; i++) hits += g.mask_collides(242, 100 + 80 * i, 400 + 3 * i);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_GameCollisionTests)->Unit(benchmark::kMicrosecond);

void BM_GameDraw(benchmark::State& state) {
    Stress stress;
    SDL_Surface* view = make_view();
    for (auto _ : state) {
        state.PauseTiming();
        stress.advance();
        state.ResumeTiming();
        stress.game->draw(view, 320, 240);
    }
    SDL_FreeSurface(view);
}
BENCHMARK(BM_GameDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
