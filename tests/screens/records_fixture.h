// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the game's screens step by step in a scratch game folder, with the
// shipped font and title picture, as the main loop would.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "gfx/font.h"
#include "packs/pack.h"
#include "shell/globals.h"
#include "app/screen_machine.h"
#include "app/state_reset.h"
#include "support/temp_dir.h"

class ScreenTest : public ::testing::Test {
protected:
    TempDir dir;

    void SetUp() override {
        reset_all_state();
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        ASSERT_EQ(symlink(VEXORB_GAME_DIR "/graphics", "graphics"), 0);
        mkdir("replays", 0755);
        mkdir("high", 0755);
        if (font_surface == nullptr) font_load();
        surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        // A pack in memory, so that no step tries to load one.
        std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "vexorb.lp");
        level_count = 3;
        for (int i = 0; i < 3; i++) {
            level_map_file[i] = "cave" + std::to_string(i + 1) + ".map";
            level_name[i] = "CAVE\n";
            level_code[i] = "code" + std::to_string(i + 1);
            level_fuel[i] = 100;
        }
    }

    void TearDown() override {
        SDL_FreeSurface(surface);
        reset_all_state();
        ASSERT_EQ(chdir("/"), 0);
    }

    // One step with exactly the given keys down.
    bool step(std::initializer_list<int> down = {}) {
        Uint8 keys[KEY_COUNT] = {0};
        for (int code : down) keys[code] = 1;
        return screen_cycle_keys(surface, 320, 240, keys);
    }

    // A press: one step down, one step up again.
    void press(int code) {
        step({code});
        step();
    }

    // Steps with nothing pressed until screen_timer has the value (at most
    // limit steps).
    void run_until_timer(int value, int limit = 400) {
        for (int i = 0; i < limit && screen_timer != value; i++) step();
    }

    int lit_pixels() const {
        int n = 0;
        for (int y = 0; y < surface->h; y++) {
            const Uint32* row = (const Uint32*)((const Uint8*)surface->pixels + y * surface->pitch);
            for (int x = 0; x < surface->w; x++)
                if ((row[x] & 0xFFFFFF) != 0) n++;
        }
        return n;
    }

    SDL_Surface* surface = nullptr;
};
