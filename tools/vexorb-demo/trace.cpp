// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include <cstdio>
#include <functional>

#include "gfx/png_write.h"
#include "libpilot/script_play.h"
#include "play/game.h"
#include "util/units.h"

namespace {

// Plays the script; after every step, each(game, step, line) is called.
bool play(const DemoScript& script, std::string& error, int& result,
          const std::function<bool(Game&, int, int)>& each) {
    ScriptOutcome outcome;
    bool ok = script_play_each(script, outcome, error, each);
    // Copied even when the play failed, so callers look at the returned bool first.
    result = outcome.result;
    return ok;
}

}  // namespace

bool demo_trace(const DemoScript& script, FILE* out, std::string& error) {
    std::fprintf(out, "# step ship_x ship_y angle ship_state ball_x ball_y ball_state fuel destroyed line\n");
    int result = 0;
    bool ok = play(script, error, result, [&](const Game& g, int step, int line) {
        // Dividing by SUBPIXELS gives whole map pixels. The 8 added to the ball moves its stored
        // corner to its centre.
        std::fprintf(out, "%d %d %d %d %d %d %d %d %d %d %d\n", step, g.ship_x / SUBPIXELS, g.ship_y / SUBPIXELS, g.ship_angle,
                     g.ship_state, g.ball_x / SUBPIXELS + 8, g.ball_y / SUBPIXELS + 8, g.ball_state, g.fuel,
                     g.enemies_destroyed, line);
        return true;
    });
    if (!ok) return false;
    // A result of 0 means the steps ran out while the level was still going.
    if (result != 0)
        std::fprintf(out, "# result %d\n", result);
    else
        std::fprintf(out, "# the script ended first\n");
    return true;
}

bool demo_pictures(const DemoScript& script, const std::string& dir, int every, std::string& error) {
    // The masks put red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The shifts that
    // read the pixels below depend on this layout.
    SDL_Surface* view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (view == nullptr) {
        error = "cannot make a picture to draw on";
        return false;
    }
    int result = 0;
    bool ok = play(script, error, result, [&](Game& g, int step, int) {
        // Drawn every step, as the menu does, so the camera follows as it would.
        g.draw(view, 320, 240);
        // With every at 50, steps 50, 100 and so on are saved.
        if (step % every != 0) return true;
        RgbImage picture(320, 240);
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                // The pitch counts bytes and may exceed 320 * 4, so the row is found in bytes
                // before x counts whole pixels.
                Uint32 v = ((Uint32*)((Uint8*)view->pixels + y * view->pitch))[x];
                picture.set(x, y, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            }
        char name[32];
        // Step 50 becomes "/step00050.png"; the leading slash joins it to dir.
        std::snprintf(name, sizeof name, "/step%05d.png", step);
        if (png_write(dir + name, picture)) return true;
        error = "cannot write " + dir + name;
        return false;
    });
    // Reached after success and failure alike, so the surface is freed once either way.
    SDL_FreeSurface(view);
    return ok;
}
