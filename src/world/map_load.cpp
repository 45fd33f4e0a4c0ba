// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a map file into the grid and creating the objects its tiles name.
// The file is outside input: nothing it holds may crash the loader or make
// it read or write past the grid.
#include <climits>
#include <cstdio>
#include <cstring>

#include "util/regular_file.h"
#include "world/map.h"
#include "world/number_reader.h"
#include "world/probe_kit.h"

namespace {

Enemy* make_weapon(int kind, int direction, int hit_points, int column, int row) {
    Enemy* e = new Enemy();
    e->kind = kind;
    e->direction = direction;
    e->hit_points = hit_points;
    e->x = column * TILE_SIZE;
    e->y = row * TILE_SIZE;
    return e;
}

// The enemy a grid tile stands for, or none.
Enemy* enemy_for_tile(int t, int column, int row, int cell_index) {
    WeaponTile w;
    if (!weapon_for_tile(t, w)) return nullptr;
    switch (w.kind) {
        case ENEMY_CANNON: return make_weapon(w.kind, w.direction, CANNON_HIT_POINTS, column, row);
        case ENEMY_FAST_CANNON: return make_weapon(w.kind, w.direction, FAST_CANNON_HIT_POINTS, column, row);
        default: break;
    }
    Enemy* e = make_weapon(w.kind, w.direction, TURRET_HIT_POINTS, column, row);
    // The cell index staggers the fire clocks of the turrets.
    e->state = cell_index % 128;
    return e;
}

}  // namespace

bool map_name_is_safe(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    size_t length = strnlen(name, 256);
    if (length > 255) return false;
    if (memchr(name, '/', length) != nullptr) return false;
    return strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

Map::Map(const char* path) { load(path); }

Map::~Map() {
    delete[] grid;
    delete probe_kit;
}

void Map::load(const char* path) {
    FILE* file = open_regular_file(path);
    if (file == nullptr) return;
    NumberReader reader(file);

    long long w = 0, h = 0;
    bool size_read = reader.read(w) && reader.read(h);
    // Refused sizes leave the map as empty as an unreadable file does.
    if (!size_read || w < 1 || h < 1 || w > MAP_MAX_SIDE || h + MAP_SKY_ROWS > MAP_MAX_SIDE ||
        w * (h + MAP_SKY_ROWS) > MAP_MAX_CELLS) {
        fclose(file);
        return;
    }
    width = (int)w;
    height = (int)h + MAP_SKY_ROWS;
    int cells = width * height;
    grid = new int[cells];
    for (int i = 0; i < cells; i++) grid[i] = -1;

    // The file stores tile n as n + 1 and 0 for an empty cell. A number
    // outside 0..500 would index past the tile set: it becomes empty.
    for (int i = MAP_SKY_ROWS * width; i < cells; i++) {
        long long v;
        if (!reader.read(v)) break;
        if (v >= 1 && v <= TILE_COUNT) grid[i] = (int)v - 1;
    }

    int switch_number = 1;
    for (int i = 0; i < cells; i++) {
        int t = grid[i];
        int column = i % width;
        int row = i / width;
        if (Enemy* e = enemy_for_tile(t, column, row, i)) {
            enemies.add(e);
        } else if (t == TILE_DOOR_LEFT) {
            // Each door takes its pair from the file when its cell is met.
            int opening = 0, link = 0;
            if (reader.read_clamped(opening, 0, DOOR_OPENING_MAX))
                reader.read_clamped(link, INT_MIN, INT_MAX);
            doors.add(new Door{column, row, opening, 0, link});
        } else if (is_switch_tile(t)) {
            switches.add(new Switch{column, row, switch_number++, 0});
        } else if (t == TILE_FUEL_STATION) {
            fuel_stations.add(new FuelStation{column, row});
        }
    }

    long long tank_count = 0;
    if (!reader.read(tank_count)) tank_count = 0;
    for (long long n = 0; n < tank_count && n < MAP_MAX_TANKS; n++) {
        int column, row, type;
        if (!reader.read_clamped(column, -MAP_TANK_CELL_LIMIT, MAP_TANK_CELL_LIMIT) ||
            !reader.read_clamped(row, -MAP_TANK_CELL_LIMIT, MAP_TANK_CELL_LIMIT) ||
            !reader.read_clamped(type, INT_MIN, INT_MAX))
            break;
        Enemy* tank = new Enemy();
        tank->kind = ENEMY_TANK;
        tank->x = column * TILE_SIZE;
        tank->y = row * TILE_SIZE;
        tank->hit_points = TANK_HIT_POINTS;
        tank->state = 1;
        tank->tank_type = type;
        tank->aim = 90;
        enemies.add(tank);
    }

    background = 0;
    reader.read_clamped(background, INT_MIN, INT_MAX);
    fclose(file);
}

void Map::set_sounds(Mix_Chunk* shot, Mix_Chunk* explosion, Mix_Chunk* enemy_hit,
                     Mix_Chunk* switch_click) {
    shot_sound = shot;
    explosion_sound = explosion;
    enemy_hit_sound = enemy_hit;
    switch_sound = switch_click;
}

void Map::find_ball_stand(int& x, int& y) const {
    for (int i = 0; i < width * height; i++) {
        if (grid[i] == TILE_BALL_STAND) {
            x = i % width;
            y = i / width;
            return;
        }
    }
}

int Map::tile_at(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return -1;
    return grid[row * width + column];
}

void map_play_sound(Mix_Chunk* sound) {
    if (sound != nullptr) Mix_PlayChannelTimed(-1, sound, 0, -1);
}
