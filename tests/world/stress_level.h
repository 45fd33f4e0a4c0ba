// SPDX-License-Identifier: GPL-3.0-or-later
// A crowded level for timing and cross-checking the map frame: 40 cannons,
// 10 turrets, 10 smart turrets and 6 tanks in a 64 x 40 cave with two rock
// pillars, a mask sheet with real-looking shapes, enemy bullets and smoke.
#pragma once

#include <string>

#include "world/world_fixture.h"

namespace stress {

constexpr int W = 64;
constexpr int H = 40;  // file rows; the grid has MAP_SKY_ROWS more on top

// File numbers are tile + 1.
inline std::string map_text() {
    int cells[H][W] = {};
    for (int r = 0; r < H; r++)
        for (int c = 0; c < W; c++)
            if (r >= H - 3 || c == 0 || c == W - 1) cells[r][c] = 6;
    for (int r = 15; r <= 25; r++) cells[r][20] = cells[r][44] = 6;
    // Ceiling: cannons facing down, turrets and smart turrets hanging.
    for (int i = 0; i < 20; i++) cells[0][2 + 3 * i] = 178;
    for (int i = 0; i < 10; i++) cells[0][3 + 6 * i] = 156;
    for (int i = 0; i < 10; i++) cells[0][6 + 6 * i] = 388;
    // Floor: cannons facing up.
    for (int i = 0; i < 20; i++) cells[H - 3][3 + 3 * i] = 177;
    std::string text = std::to_string(W) + " " + std::to_string(H) + "\n";
    for (int r = 0; r < H; r++) {
        for (int c = 0; c < W; c++) text += std::to_string(cells[r][c]) + " ";
        text += "\n";
    }
    // Four patrol tanks and two hunters on the floor.
    text += "6\n";
    for (int i = 0; i < 6; i++)
        text += std::to_string(5 + 10 * i) + " " + std::to_string(H - 4 + MAP_SKY_ROWS) + " " +
                std::to_string(i < 4 ? i % 3 : 3) + "\n";
    return text + "0\n";
}

// Solid shapes where the game's mask sheet has them; background and smoke
// cells stay black as in the game.
inline void paint_mask(TestSheet& mask) {
    constexpr Uint32 SOLID = 0xFFFFFF;
    auto disc = [&mask](int t, int cx, int cy, int r) {
        for (int y = 0; y < TILE_SIZE; y++)
            for (int x = 0; x < TILE_SIZE; x++)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) mask.pixel(t, x, y, SOLID);
    };
    auto box = [&mask](int t, int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) mask.pixel(t, x, y, SOLID);
    };
    mask.fill(5, SOLID);
    for (int t = 176; t <= 179; t++) box(t, 2, 2, 13, 13);
    for (int t = 170; t <= 173; t++) box(t, 3, 6, 12, 15);
    for (int t : {154, 155, 174, 175, 386, 387, 406, 407}) disc(t, 8, 8, 6);
    for (int t = 180; t <= 183; t++) box(t, 4, 8, 11, 15);
    box(254, 0, 3, 11, 5);  // barrels point right from row 4
    box(334, 0, 3, 13, 5);
    disc(ENEMY_BULLET_SPRITE, 8, 8, 3);
    for (int t = 243; t <= 247; t++) disc(t, 8, 8, 6 - (t - 243));
    for (int t : {240, 241, 260, 261, 280, 281}) disc(t, 8, 8, 4);
    for (int t = 282; t < 294; t++) box(t, 0, 4, 15, 15);
    for (int t = 461; t <= 468; t++) box(t, 0, 5, 15, 15);
    for (int t = 262; t <= 264; t++) disc(t, 8, 10, 5);
    disc(460, 8, 10, 5);
    for (int t = 265; t <= 271; t++) box(t, 6, 0, 9, 9);
    for (int t = 248; t <= 253; t++) disc(t, 8, 8, 5);
    box(TILE_DOOR_LEFT, 0, 0, 15, 15);
    box(TILE_DOOR_RIGHT, 0, 0, 15, 15);
    for (int t : {116, 256}) box(t, 4, 4, 11, 11);
}

// Is the 16x16 picture box around pixel (px, py) clear of every grid cell?
inline bool open_air(const Map& map, int px, int py) {
    for (int y = py - 8; y <= py + 8; y += 8)
        for (int x = px - 8; x <= px + 8; x += 8)
            if (map.tile_at(x / 16, y / 16) >= 0) return false;
    return true;
}

// Still bullets on a lattice in open air, plus a few just below turrets,
// inside the turrets' pictures, as freshly fired ones are.
inline void add_bullets(Map& map, int count) {
    int added = 0;
    for (int k = 0; k < 3 && added < count; k++, added++)
        add_enemy(map, ENEMY_BULLET, (3 * 16 + 96 * k + 8 + 12) * 512,
                  (MAP_SKY_ROWS * 16 + 26) * 512, 1);
    for (int j = 0; j < 12 && added < count; j++)
        for (int i = 0; i < 11 && added < count; i++) {
            int px = 40 + 90 * i + 7 * j;
            int py = 200 + 40 * j;
            if (!open_air(map, px, py)) continue;
            add_enemy(map, ENEMY_BULLET, px * 512, py * 512, 1);
            added++;
        }
}

// Six smoking wrecks' worth of puffs across the cave.
inline void reset_smoke(Map& map) {
    map.smoke_sources.clear();
    map.smoke.clear();
    for (int i = 0; i < 6; i++)
        map.smoke_sources.add(new SmokeSource{80 + 160 * i, 690, 0, -128, 0});
    for (int i = 0; i < 280; i++)
        map.smoke.add(new SmokeParticle{(60 + (i * 37) % 900) * 512, (180 + (i * 53) % 520) * 512,
                                        0, 0, 0, -100, i % 250});
}

}  // namespace stress
