// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one map frame on a busy level: 30 weapons, 4 tanks, 50 enemy
// bullets in flight and a few smoking wrecks, probed against a mask sheet.
#include <benchmark/benchmark.h>

#include <string>

#include "world/stress_level.h"
#include "world/world_fixture.h"

namespace {

constexpr int W = 40;
constexpr int H = 30;

// Solid rock (tile 5) around a cave with a floor; weapons on the walls
// and ceiling, four tanks on the floor.
std::string busy_map_text() {
    int cells[H][W] = {};
    for (int r = 0; r < H; r++)
        for (int c = 0; c < W; c++)
            if (r >= H - 3 || c == 0 || c == W - 1) cells[r][c] = 6;
    int weapons = 0;
    // Cannons facing down along the ceiling row 0 and up from the floor.
    for (int c = 2; c < W - 2 && weapons < 20; c += 4, weapons++) cells[0][c] = 178;
    for (int c = 4; c < W - 2 && weapons < 20; c += 4, weapons++) cells[H - 3][c] = 177;
    // Turrets and smart turrets hang from the ceiling.
    for (int i = 0; i < 6; i++) cells[0][3 + 6 * i] = 156;
    for (int i = 0; i < 4; i++) cells[0][5 + 8 * i] = 388;
    std::string text = std::to_string(W) + " " + std::to_string(H) + "\n";
    for (int r = 0; r < H; r++) {
        for (int c = 0; c < W; c++) text += std::to_string(cells[r][c]) + " ";
        text += "\n";
    }
    // Four patrol tanks on the floor (file row H - 4, grid row + 8).
    text += "4\n";
    for (int i = 0; i < 4; i++) text += std::to_string(6 + 8 * i) + " " + std::to_string(H - 4 + 8) + " " + std::to_string(i % 3) + "\n";
    return text + "0\n";
}

void paint_mask(TestSheet& mask) {
    mask.fill(5, 0xFFFFFF);
    for (int t : {176, 177, 178, 155, 387}) mask.fill(t, 0xFFFFFF);
    // A 6x6 bullet and round-ish burst frames.
    for (int y = 5; y < 11; y++)
        for (int x = 5; x < 11; x++) mask.pixel(ENEMY_BULLET_SPRITE, x, y, 0xFFFFFF);
    for (int t = 243; t <= 247; t++) mask.pixel(t, 8, 8, 0xFFFFFF);
    // Tank and barrel parts: a few cells solid.
    for (int t = 282; t < 294; t++) mask.fill(t, 0xFFFFFF);
    for (int t = 462; t < 469; t++) mask.fill(t, 0xFFFFFF);
}

// Still bullets in open space, spaced so they never touch: each keeps its
// two probes running every frame.
void add_bullets(Map& map, int count) {
    for (int i = 0; i < count; i++) {
        int px = 40 + (i % 10) * 56;
        int py = 8 * 16 + 40 + (i / 10) * 40;
        add_enemy(map, ENEMY_BULLET, px * 512, py * 512, 1);
    }
}

void reset_smoke(Map& map) {
    map.smoke_sources.clear();
    map.smoke.clear();
    for (int i = 0; i < 4; i++) map.smoke_sources.add(new SmokeSource{100 + 120 * i, 200, 0, -128, 0});
    for (int i = 0; i < 120; i++)
        map.smoke.add(new SmokeParticle{(100 + 4 * i) * 512, 300 * 512, 0, 0, 0, -100, i * 2});
}

void BM_MapCycleBusy(benchmark::State& state) {
    TestSheet mask;
    paint_mask(mask);
    TempDir dir;
    std::string path = dir.write("busy.map", busy_map_text());
    Map map(path.c_str());
    add_bullets(map, 50);
    reset_smoke(map);
    int frame = 0;
    for (auto _ : state) {
        // Far from every weapon's band: the count of bullets stays fixed.
        map.cycle(-5000, -5000, 0, 0, mask.set());
        if (++frame % 200 == 0) {
            state.PauseTiming();
            reset_smoke(map);
            state.ResumeTiming();
        }
    }
    state.counters["enemies"] = map.enemies.length();
    state.counters["smoke"] = map.smoke.length();
}
BENCHMARK(BM_MapCycleBusy)->Unit(benchmark::kMicrosecond);

int count_bullets(const Map& map) {
    int bullets = 0;
    for (const ListNode<Enemy>* n = map.enemies.head; n != nullptr; n = n->next)
        bullets += n->data->kind == ENEMY_BULLET;
    return bullets;
}

void report(benchmark::State& state, const Map& map, int frames, long long bullets_seen) {
    state.counters["enemies"] = map.enemies.length();
    state.counters["bullets"] = (double)bullets_seen / frames;
    state.counters["smoke"] = map.smoke.length();
    // How the probes were answered, per frame.
    state.counters["masks"] = (double)map.probe_stats.masks / frames;
    state.counters["drawn"] = (double)(map.probe_stats.clipped + map.probe_stats.full) / frames;
}

// The stress level: 40 cannons, 20 turrets, 6 tanks, 100 enemy bullets held
// in flight and 280 smoke puffs, with a moving ship the smart turrets lead.
void BM_MapCycleStress(benchmark::State& state, ProbeMethod method) {
    TestSheet mask;
    stress::paint_mask(mask);
    TempDir dir;
    std::string path = dir.write("stress.map", stress::map_text());
    Map map(path.c_str());
    map.probe_method = method;
    stress::add_bullets(map, 100);
    stress::reset_smoke(map);
    int frame = 0;
    long long bullets = 0;
    for (auto _ : state) {
        // Out of every weapon's reach, so the bullet count holds.
        map.cycle(500, 400, 256, -128, mask.set());
        bullets += count_bullets(map);
        if (++frame % 200 == 0) {
            state.PauseTiming();
            stress::reset_smoke(map);
            state.ResumeTiming();
        }
    }
    report(state, map, frame, bullets);
}
BENCHMARK_CAPTURE(BM_MapCycleStress, quick, ProbeMethod::quick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MapCycleStress, whole_drawings, ProbeMethod::reference)
    ->Unit(benchmark::kMicrosecond);

// The same level in play: the ship flies to and fro under the ceiling, the
// weapons turn and fire, bullets fly, burst on the rock and leave.
void BM_MapCycleStressFiring(benchmark::State& state) {
    TestSheet mask;
    stress::paint_mask(mask);
    TempDir dir;
    std::string path = dir.write("stress.map", stress::map_text());
    Map map(path.c_str());
    stress::add_bullets(map, 100);
    stress::reset_smoke(map);
    int frame = 0;
    long long bullets = 0;
    for (auto _ : state) {
        int t = frame % 460;
        int x = 60 + (t < 230 ? 4 * t : 4 * (460 - t));
        map.cycle(x, 170 + (frame / 7) % 40, t < 230 ? 2048 : -2048, 0, mask.set());
        bullets += count_bullets(map);
        if (++frame % 200 == 0) {
            state.PauseTiming();
            stress::reset_smoke(map);
            state.ResumeTiming();
        }
    }
    report(state, map, frame, bullets);
}
BENCHMARK(BM_MapCycleStressFiring)->Unit(benchmark::kMicrosecond);

void BM_MapDrawView(benchmark::State& state) {
    TestSheet sheet;
    sheet.fill_with_ids();
    TempDir dir;
    std::string path = dir.write("busy.map", busy_map_text());
    Map map(path.c_str());
    add_bullets(map, 50);
    reset_smoke(map);
    SDL_Surface* view = make_canvas(320, 240);
    for (auto _ : state) map.draw(view, sheet.set(), 160, 200, 320, 240);
    SDL_FreeSurface(view);
}
BENCHMARK(BM_MapDrawView)->Unit(benchmark::kMicrosecond);

}  // namespace
