// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "gfx/png_write.h"
#include "play/game.h"
#include "replay/demo_record.h"
#include "shell/globals.h"
#include "util/units.h"

namespace {

// Plays the script; after every step, each(game, step, line) is called.
template <typename Each>
bool play(const DemoScript& script, std::string& error, int& result, Each each) {
    std::string map_file;
    int fuel = 0;
    if (!demo_level(script, map_file, fuel, error)) return false;
    std::unique_ptr<Game> game(new Game("graphics/", "sound/", "maps/", fuel, map_file.c_str(), script.ship));
    if (!game->is_valid()) {
        error = "cannot load the tile sheets in graphics/";
        return false;
    }
    const int codes[DEMO_KEY_COUNT] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    Uint8 keys[KEY_COUNT];
    int step = 0;
    result = 0;
    for (const DemoRun& run : script.runs)
        for (int s = 0; s < run.steps; s++) {
            std::memset(keys, 0, sizeof keys);
            for (int k = 0; k < DEMO_KEY_COUNT; k++)
                if (run.down[k]) keys[codes[k]] = 1;
            result = game->cycle(keys);
            step++;
            if (!each(*game, step, run.line)) return false;
            if (result != 0) return true;
        }
    return true;
}

}  // namespace

bool demo_trace(const DemoScript& script, FILE* out, std::string& error) {
    std::fprintf(out, "# step ship_x ship_y angle ship_state ball_x ball_y ball_state fuel destroyed line\n");
    int result = 0;
    bool ok = play(script, error, result, [&](const Game& g, int step, int line) {
        std::fprintf(out, "%d %d %d %d %d %d %d %d %d %d %d\n", step, g.ship_x / SUBPIXELS, g.ship_y / SUBPIXELS, g.ship_angle,
                     g.ship_state, g.ball_x / SUBPIXELS + 8, g.ball_y / SUBPIXELS + 8, g.ball_state, g.fuel,
                     g.enemies_destroyed, line);
        return true;
    });
    if (!ok) return false;
    if (result != 0)
        std::fprintf(out, "# result %d\n", result);
    else
        std::fprintf(out, "# the script ended first\n");
    return true;
}

bool demo_pictures(const DemoScript& script, const std::string& dir, int every, std::string& error) {
    SDL_Surface* view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (view == nullptr) {
        error = "cannot make a picture to draw on";
        return false;
    }
    int result = 0;
    bool ok = play(script, error, result, [&](Game& g, int step, int) {
        // Drawn every step, as the menu does, so the camera follows as it would.
        g.draw(view, 320, 240);
        if (step % every != 0) return true;
        RgbImage picture(320, 240);
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                Uint32 v = ((Uint32*)((Uint8*)view->pixels + y * view->pitch))[x];
                picture.set(x, y, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            }
        char name[32];
        std::snprintf(name, sizeof name, "/step%05d.png", step);
        if (png_write(dir + name, picture)) return true;
        error = "cannot write " + dir + name;
        return false;
    });
    SDL_FreeSurface(view);
    return ok;
}
