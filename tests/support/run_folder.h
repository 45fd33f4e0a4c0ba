// SPDX-License-Identifier: GPL-3.0-or-later
// A run-time folder for driving the screens headless: the folders the game
// expects, tile sheets, logo and title drawn here, the built font, one small
// cave and a default pack of two levels. The test runs inside it, and the
// screens' own state is put back to its start values.
#pragma once

#include <SDL/SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/pcx_write.h"
#include "gfx/picture_names.h"
#include "gfx/tile.h"
#include "packs/pack.h"
#include "packs/pack_codec.h"
#include "play/game.h"
#include "replay/session.h"
#include "screens/backdrop.h"
#include "screens/choosepack.h"
#include "screens/mainmenu.h"
#include "shell/globals.h"
#include "app/screen_machine.h"
#include "app/state_reset.h"
#include "support/replay_fixture.h"
#include "support/temp_dir.h"

namespace run_folder {

constexpr int WALL_NUMBER = 1;     // tile 0: solid everywhere
constexpr int STAND_NUMBER = 111;  // tile 110: the ball stand
constexpr int CANNON_NUMBER = 177; // tile 176: a cannon facing up

// Colour of the logo and of the title picture's block (the rest is black).
constexpr Uint8 LOGO_R = 200, LOGO_G = 100, LOGO_B = 48;
constexpr Uint8 TITLE_R = 240, TITLE_G = 160, TITLE_B = 80;

inline void fill(RgbImage& img, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) img.set(i, j, r, g, b);
}

inline void fill_cell(RgbImage& img, int tile, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    fill(img, tile_cell_x(tile) + x, tile_cell_y(tile) + y, w, h, r, g, b);
}

// Plain shapes, the same in colour and mask where they are solid.
inline void draw_sheets(RgbImage& colour, RgbImage& mask) {
    colour = RgbImage(320, 400);
    mask = RgbImage(320, 400);
    auto both = [&](int tile, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        fill_cell(colour, tile, x, y, w, h, r, g, b);
        fill_cell(mask, tile, x, y, w, h, 255, 255, 255);
    };
    both(0, 0, 0, 16, 16, 100, 100, 110);
    for (int t = 110; t <= 112; t++) both(t, 2, 9, 12, 7, 60, 200, 60);
    for (int t = 176; t <= 179; t++) both(t, 2, 2, 12, 12, 200, 60, 20);
    both(344, 6, 6, 4, 4, 250, 90, 20);  // enemy bullet
    both(242, 6, 6, 4, 4, 250, 250, 20); // ship bullet
    fill_cell(colour, 320, 0, 0, 16, 16, 250, 250, 250);
    fill_cell(colour, 321, 0, 0, 16, 16, 20, 60, 250);
    fill_cell(mask, 360, 4, 15, 8, 1, 255, 255, 255);
    fill_cell(mask, 340, 4, 0, 8, 1, 255, 255, 255);
    fill_cell(mask, 342, 15, 4, 1, 8, 255, 255, 255);
    fill_cell(mask, 362, 0, 4, 1, 8, 255, 255, 255);
    for (int type = 0; type < 3; type++) {
        int frames = type == 0 ? 11 : 6;
        for (int f = 0; f < frames; f++) {
            SDL_Rect r = ship_picture_rect(type, f);
            fill(colour, r.x + 8, r.y + 6, 16, 16, 200, 40, 40);
            fill(mask, r.x + 8, r.y + 6, 16, 16, 255, 255, 255);
        }
    }
}

// 20 x 10 cells: walls left and right, a floor with a cannon, the ball stand
// on the left. The ship starts in the sky above the middle and falls.
inline std::string cave_text() {
    std::string text = "20 10\n";
    for (int r = 0; r < 10; r++) {
        for (int c = 0; c < 20; c++) {
            int n = 0;
            if (r == 9 || c == 0 || c == 19) n = WALL_NUMBER;
            if (r == 8 && c == 3) n = STAND_NUMBER;
            if (r == 9 && c == 15) n = CANNON_NUMBER;
            text += std::to_string(n) + " ";
        }
        text += "\n";
    }
    return text + "0\n0\n";
}

inline std::string pack_text(const std::vector<std::string>& maps, int fuel_of_second = 60) {
    std::string text = std::to_string(maps.size()) + "\n";
    for (size_t i = 0; i < maps.size(); i++) {
        text += "map " + maps[i] + "\ntitle CAVE " + std::to_string(i + 1) + "\ncode code" +
                std::to_string(i + 1) + "\nfuel " + std::to_string(i == 1 ? fuel_of_second : 40) + "\n";
    }
    return text;
}

class Folder {
public:
    TempDir dir;
    ScopedChdir inside{dir.path()};
    SDL_Surface* view = nullptr;

    Folder() {
        reset_all_state();
        for (const char* sub : {"graphics", "sound", "maps", "demos", "replays", "high"}) mkdir(sub, 0755);
        RgbImage colour, mask;
        draw_sheets(colour, mask);
        pcx_write(TILES_PICTURE_PATH, colour);
        pcx_write(TILES_MASK_PICTURE_PATH, mask);
        RgbImage logo(320, 240);
        fill(logo, 0, 0, 320, 240, LOGO_R, LOGO_G, LOGO_B);
        pcx_write(LOGO_PICTURE_PATH, logo);
        RgbImage title(320, 240);
        fill(title, 0, 0, 320, 100, TITLE_R, TITLE_G, TITLE_B);
        pcx_write(TITLE_PICTURE_PATH, title);
        copy_file(std::string(VEXORB_GAME_DIR) + "/" + FONT_PICTURE_PATH, FONT_PICTURE_PATH);
        font_load();
        write_text_file("maps/cave.map", cave_text());
        write_pack("vexorb.lp", pack_text({"cave.map", "cave.map"}));
        view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    }

    ~Folder() {
        reset_all_state();
        font_free();
        if (view != nullptr) SDL_FreeSurface(view);
    }

    static void write_pack(const std::string& name, const std::string& plain) {
        write_text_file("maps/" + name, pack_encode_bytes(plain));
    }

    static void copy_file(const std::string& from, const std::string& to) {
        write_text_file(to, read_text_file(from));
    }

    // One step of the machine with these keys down.
    bool step(std::initializer_list<int> down = {}) {
        Uint8 keys[KEY_COUNT] = {};
        for (int code : down) keys[code] = 1;
        return screen_cycle_keys(view, 320, 240, keys);
    }

    // Steps without keys until the current screen rests (at most 40 steps).
    void rest() {
        for (int i = 0; i < 40 && screen_timer != 32; i++) step();
    }

    // Steps without keys until the screen changes; the number of steps, or
    // -1 when it did not change within max steps.
    int steps_until_leaving(int max) {
        ScreenState from = screen_state;
        for (int i = 1; i <= max; i++) {
            step();
            if (screen_state != from) return i;
        }
        return -1;
    }

    // From the level's introduction into its play: the introduction shown
    // and rested, fire pressed, and the steps of its fade out.
    void play_from_intro() {
        screen_state = STATE_LEVELINTRO;
        step();
        rest();
        step({key_fire});
        steps_until_leaving(40);
    }

    // Colour of a pixel of the view.
    void pixel(int x, int y, Uint8& r, Uint8& g, Uint8& b) const {
        Uint32 v = ((Uint32*)((Uint8*)view->pixels + y * view->pitch))[x];
        SDL_GetRGB(v, view->format, &r, &g, &b);
    }
};

using replay_fixture::replay_bytes;

}  // namespace run_folder
