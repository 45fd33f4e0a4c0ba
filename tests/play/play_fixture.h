// SPDX-License-Identifier: GPL-3.0-or-later
// A small self-made world for flying a Game in tests: tile sheets drawn here
// with plain shapes, maps written from ASCII rows, key arrays and a way to
// watch the mixer. Nothing of the shipped art is used.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/pcx_write.h"
#include "play/game.h"
#include "play/play_digest.h"
#include "shell/globals.h"
#include "support/temp_dir.h"
#include "util/fnv_digest.h"
#include "world/map.h"

namespace play_fixture {

// Tile numbers (as stored in the grid) that the fixture maps use.
constexpr int WALL = 0;        // solid in both sheets
constexpr int GHOST_WALL = 1;  // drawn in colour, empty in the mask
constexpr int BALL_STAND = 110;
constexpr int DOOR_LEFT = 113;
constexpr int DOOR_RIGHT = 114;
constexpr int SWITCH = 116;
constexpr int HOLLOW_SWITCH = 117;  // its lit picture is empty in the mask
constexpr int FUEL_STATION = 132;
constexpr int TURRET_UP = 154;
constexpr int CANNON_UP = 176;
constexpr int CANNON_DOWN = 177;
constexpr int CANNON_RIGHT = 178;
constexpr int CANNON_LEFT = 179;
constexpr int SMART_TURRET_UP = 386;
constexpr int FAST_CANNON_UP = 196;

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb WALL_COLOUR = {100, 100, 110};
constexpr Rgb GHOST_COLOUR = {90, 90, 200};
constexpr Rgb WHITE_BALL = {250, 250, 250};
constexpr Rgb BLUE_BALL = {20, 60, 250};
constexpr Rgb SHIP_COLOUR = {200, 40, 40};
constexpr Rgb BULLET_COLOUR = {250, 250, 20};
constexpr Rgb EXPLOSION_COLOUR = {250, 130, 10};

inline void fill_rect(RgbImage& img, int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) img.set(i, j, c.r, c.g, c.b);
}

inline void fill_cell(RgbImage& img, int cell, int x, int y, int w, int h, Rgb c) {
    fill_rect(img, tile_cell_x(cell) + x, tile_cell_y(cell) + y, w, h, c);
}

// Each burst frame gets its own shade so a test can tell which was drawn.
inline Rgb cell_marker(int cell) { return Rgb{(uint8_t)(cell % 200 + 30), 77, (uint8_t)(cell / 2 % 200 + 20)}; }

// Both sheets, 320x400, same layout. Masks are white where solid.
inline void draw_sheets(RgbImage& colour, RgbImage& mask) {
    colour = RgbImage(320, 400);
    mask = RgbImage(320, 400);
    const Rgb solid = {255, 255, 255};
    auto both = [&](int cell, int x, int y, int w, int h, Rgb c) {
        fill_cell(colour, cell, x, y, w, h, c);
        fill_cell(mask, cell, x, y, w, h, solid);
    };
    both(WALL, 0, 0, 16, 16, WALL_COLOUR);
    fill_cell(colour, GHOST_WALL, 0, 0, 16, 16, GHOST_COLOUR);
    // The ball stand's top is 9 pixels down its cell, where the lower side
    // of a ball placed 6 pixels above the cell rests.
    for (int t = 110; t <= 112; t++) both(t, 2, 9, 12, 7, Rgb{60, 200, 60});
    both(DOOR_LEFT, 0, 0, 16, 16, Rgb{150, 150, 40});
    both(DOOR_RIGHT, 0, 0, 16, 16, Rgb{160, 160, 40});
    for (int t : {116, 256}) both(t, 0, 0, 16, 16, Rgb{40, (uint8_t)(t == 116 ? 150 : 250), 150});
    both(HOLLOW_SWITCH, 0, 0, 16, 16, Rgb{40, 120, 150});
    fill_cell(colour, HOLLOW_SWITCH + 140, 0, 0, 16, 16, Rgb{40, 250, 120});
    fill_cell(colour, FUEL_STATION, 0, 0, 16, 16, Rgb{40, 200, 200});
    // Weapons, wrecks and their pieces.
    for (int t = 176; t <= 179; t++) both(t, 2, 2, 12, 12, Rgb{200, 60, 20});
    for (int t = 196; t <= 199; t++) both(t, 2, 2, 12, 12, Rgb{210, 70, 20});
    for (int t = 170; t <= 173; t++) both(t, 4, 8, 8, 8, Rgb{80, 60, 50});
    for (int t = 180; t <= 183; t++) both(t, 4, 8, 8, 8, Rgb{80, 60, 50});
    for (int t : {154, 155, 174, 175, 386, 387, 406, 407}) both(t, 2, 8, 12, 8, Rgb{180, 50, 30});
    for (int t : {254, 334}) both(t, 0, 3, 12, 3, Rgb{190, 50, 30});
    for (int t = 282; t <= 293; t++) both(t, 0, 4, 16, 12, Rgb{120, 90, 40});
    for (int t = 461; t <= 468; t++) both(t, 0, 4, 16, 12, Rgb{120, 90, 40});
    for (int t = 262; t <= 271; t++) both(t, 4, 4, 8, 8, Rgb{130, 100, 50});
    both(460, 4, 4, 8, 8, Rgb{130, 100, 50});
    // Enemy bullet and the bursts; the smoke stays black in the mask so that
    // random smoke never touches play.
    both(344, 6, 6, 4, 4, Rgb{250, 90, 20});
    for (int t : {240, 241, 260, 261, 280, 281, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253})
        both(t, 5, 5, 6, 6, cell_marker(t));
    for (int t = 272; t <= 274; t++) fill_cell(colour, t, 2, 2, 12, 12, Rgb{120, 120, 120});
    // Ship bullet: also its collision shape, a 4x4 square in the middle.
    both(242, 6, 6, 4, 4, BULLET_COLOUR);
    for (int t : {400, 401, 402, 403, 380, 381, 382, 383}) fill_cell(colour, t, 5, 5, 6, 6, cell_marker(t));
    // Ship type 2's bullet: a bar along the picture's vertical axis.
    fill_rect(colour, 64 + 7, 288 + 2, 2, 12, BULLET_COLOUR);
    // Ball pictures and its four contact shapes (mask only).
    fill_cell(colour, 320, 0, 0, 16, 16, WHITE_BALL);
    fill_cell(colour, 321, 0, 0, 16, 16, BLUE_BALL);
    fill_cell(mask, 360, 4, 15, 8, 1, solid);  // lower side
    fill_cell(mask, 340, 4, 0, 8, 1, solid);   // upper side
    fill_cell(mask, 342, 15, 4, 1, 8, solid);  // right side
    fill_cell(mask, 362, 0, 4, 1, 8, solid);   // left side
    // Ship pictures: a 16x16 block whose centre lands on the ship's point
    // once halved about (16, 14); drawn the same in both sheets.
    for (int type = 0; type < 3; type++) {
        int frames = type == 0 ? 11 : 6;
        for (int f = 0; f < frames; f++) {
            SDL_Rect r = ship_picture_rect(type, f);
            fill_rect(colour, r.x + 8, r.y + 6, 16, 16, SHIP_COLOUR);
            fill_rect(mask, r.x + 8, r.y + 6, 16, 16, solid);
        }
    }
}

// Builds a key-state array with the given codes down.
struct Keys {
    Uint8 state[KEY_COUNT] = {};
    Keys() = default;
    Keys(std::initializer_list<int> codes) {
        for (int c : codes) state[c] = 1;
    }
    const Uint8* get() const { return state; }
};

struct MapText {
    std::vector<std::string> rows;  // one char per cell, see cell_number
    std::string tail = "0 0";       // door pairs, tanks and background
};

// File number (tile + 1) of a map character.
inline int cell_number(char c) {
    switch (c) {
        case '#': return WALL + 1;
        case 'g': return GHOST_WALL + 1;
        case 'B': return BALL_STAND + 1;
        case 'D': return DOOR_LEFT + 1;
        case 'd': return DOOR_RIGHT + 1;
        case 'S': return SWITCH + 1;
        case 's': return HOLLOW_SWITCH + 1;
        case 'F': return FUEL_STATION + 1;
        case 'T': return TURRET_UP + 1;
        case 'R': return SMART_TURRET_UP + 1;
        case '^': return CANNON_UP + 1;
        case 'v': return CANNON_DOWN + 1;
        case '>': return CANNON_RIGHT + 1;
        case '<': return CANNON_LEFT + 1;
        case 'f': return FAST_CANNON_UP + 1;
        default: return 0;
    }
}

inline std::string map_file_text(const MapText& m) {
    std::string text = std::to_string(m.rows.empty() ? 0 : m.rows[0].size()) + " " +
                       std::to_string(m.rows.size()) + "\n";
    for (const std::string& row : m.rows) {
        for (char c : row) text += std::to_string(cell_number(c)) + " ";
        text += "\n";
    }
    return text + m.tail + "\n";
}

// A game folder with graphics/, sound/ and maps/.
class World {
public:
    TempDir dir;

    World() {
        reset_globals();
        mkdir_p("graphics");
        mkdir_p("sound");
        mkdir_p("maps");
        RgbImage colour, mask;
        draw_sheets(colour, mask);
        pcx_write(dir.file("graphics/tiles.pcx"), colour);
        pcx_write(dir.file("graphics/tiles-mask.pcx"), mask);
    }

    std::string graphics() const { return dir.path() + "/graphics/"; }
    std::string sound() const { return dir.path() + "/sound/"; }
    std::string maps() const { return dir.path() + "/maps/"; }

    void add_map(const std::string& name, const MapText& m) {
        write_text_file(dir.file("maps/" + name), map_file_text(m));
    }

    std::unique_ptr<Game> game(const std::string& map_name, int fuel_units, int ship) const {
        return std::make_unique<Game>(graphics().c_str(), sound().c_str(), maps().c_str(), fuel_units,
                                      map_name.c_str(), ship);
    }

    // Silent sound files long enough to be still playing when a test looks.
    void add_sounds(double seconds = 20.0) {
        const char* names[] = {"start.wav",     "shipshot.wav", "shot.wav",
                               "switch.wav",    "takeball.wav", "explosion.wav",
                               "enemyhit.wav",  "thrust.wav",   "fuel.wav"};
        for (const char* n : names) write_silent_wav(dir.file(std::string("sound/") + n), seconds);
    }

private:
    void mkdir_p(const std::string& sub) { std::system(("mkdir -p '" + dir.file(sub) + "'").c_str()); }

    static void write_silent_wav(const std::string& path, double seconds) {
        const uint32_t rate = 8000;
        uint32_t samples = (uint32_t)(rate * seconds);
        std::vector<uint8_t> out;
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
        };
        auto put16 = [&](uint16_t v) {
            out.push_back((uint8_t)v);
            out.push_back((uint8_t)(v >> 8));
        };
        out.insert(out.end(), {'R', 'I', 'F', 'F'});
        put32(36 + samples);
        out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        put32(16);
        put16(1);  // PCM
        put16(1);  // mono
        put32(rate);
        put32(rate);
        put16(1);
        put16(8);
        out.insert(out.end(), {'d', 'a', 't', 'a'});
        put32(samples);
        out.insert(out.end(), samples, 128);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) return;
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
};

// Opens the (dummy) audio device for one test and counts what plays.
class Mixer {
public:
    Mixer() {
        // Headless unless the caller chose a driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0;
        if (ok_) Mix_AllocateChannels(64);
    }
    ~Mixer() {
        if (ok_) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool ok() const { return ok_; }

    // Channels now playing this chunk.
    static int playing(Mix_Chunk* chunk) {
        if (chunk == nullptr) return 0;
        int n = 0;
        for (int ch = 0; ch < 64; ch++)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) n++;
        return n;
    }

private:
    bool ok_ = false;
};

// Reads a pixel of a 32-bit surface as (r, g, b).
inline Rgb pixel_at(SDL_Surface* s, int x, int y) {
    Uint32 v = ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x];
    Rgb c;
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

inline bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline SDL_Surface* make_view() { return SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0); }

// Holds the ship where it is: cancels its speed before a step.
inline void hold_ship(Game& g, int x_px, int y_px) {
    g.ship_x = x_px * 512;
    g.ship_y = y_px * 512;
    g.ship_vx = 0;
    g.ship_vy = -2;  // gravity brings it back to 0 within the step
}

// The whole play state (the game's own fingerprint, also used by the golden
// check across builds); the stars, beam particles and smoke are left out.
inline uint64_t play_state(Game& g) { return play_state_digest(g); }

}  // namespace play_fixture
