// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the tile-sheet checks: the two built sheets, loaded the way the
// game loads them, with per-cell pixel helpers.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "levels/terrain.h"

// In a namespace of their own: other checks share this test program.
namespace sheet_check {

struct Pixel {
    Uint8 r = 0, g = 0, b = 0;
    bool black() const { return r == 0 && g == 0 && b == 0; }
};

inline Pixel pixel_at(SDL_Surface* s, int x, int y) {
    const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    switch (s->format->BytesPerPixel) {
        case 1: v = *p; break;
        case 2: v = *(const Uint16*)p; break;
        case 3: v = (Uint32)p[0] | ((Uint32)p[1] << 8) | ((Uint32)p[2] << 16); break;
        default: v = *(const Uint32*)p; break;
    }
    Pixel out;
    SDL_GetRGB(v, s->format, &out.r, &out.g, &out.b);
    return out;
}

// 16x16 cell n as a grid of flags: true where the pixel is not black.
struct CellBits {
    bool on[16][16] = {};
    bool operator==(const CellBits& o) const {
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                if (on[y][x] != o.on[y][x]) return false;
        return true;
    }
    int count() const {
        int n = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) n += on[y][x];
        return n;
    }
    bool get(int x, int y) const { return x >= 0 && y >= 0 && x < 16 && y < 16 && on[y][x]; }
};

class Sheets {
public:
    SDL_Surface* colour = nullptr;
    SDL_Surface* mask = nullptr;

    static Sheets& get() {
        static Sheets s;
        return s;
    }
    bool loaded() const { return colour != nullptr && mask != nullptr; }

    CellBits bits(SDL_Surface* sheet, int n) const {
        CellBits c;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) c.on[y][x] = !pixel_at(sheet, (n % 20) * 16 + x, (n / 20) * 16 + y).black();
        return c;
    }
    CellBits solid(int n) const { return bits(mask, n); }
    CellBits drawn(int n) const { return bits(colour, n); }

private:
    Sheets() {
        colour = IMG_Load(VEXORB_GAME_DIR "/graphics/tiles.pcx");
        mask = IMG_Load(VEXORB_GAME_DIR "/graphics/tiles-mask.pcx");
    }
};

// The terrain vocabulary, read the way the level tools read it: set -> role -> cell.
inline std::map<std::string, std::map<std::string, int>> terrain_vocabulary() {
    std::map<std::string, std::map<std::string, int>> sets;
    TerrainVocabulary vocabulary;
    Diagnostic error;
    if (!terrain_read(VEXORB_SOURCE_DIR "/data/art/terrain.txt", vocabulary, error))
        ADD_FAILURE() << diagnostic_text(error);
    for (const TerrainEntry& e : vocabulary.entries) sets[e.material][e.role] = e.cell;
    return sets;
}

}  // namespace sheet_check
