// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the catch hint for the docs: the first training cave with the
// ship held over the ball and the beam on, after 0 (the ship still beside
// the box), 16 and 31 steps of holding and 4 frames after the catch, each the part of the view round the
// ship enlarged twice.
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/png_write.h"
#include "play/game.h"
#include "shell/keys.h"
#include "util/absolute_path.h"
#include "util/command_line.h"

namespace {

const char* const usage_text = "usage: vexorb-hint-docs GAME_DIR OUT_DIR\n";
const char* const about_text =
    "Writes OUT_DIR/catch-hint-00.png, -16.png, -31.png and -caught.png: the catch\n"
    "hint in training-bowl.map of GAME_DIR (the game's run-time folder).\n";

constexpr int CROP_W = 128, CROP_H = 96, ZOOM = 2;

bool write_crop(SDL_Surface* view, const Game& g, const std::string& path) {
    int cx = g.ship_x / 512 - g.camera_x - CROP_W / 2;
    int cy = g.ship_y / 512 - g.camera_y - CROP_H / 3;
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    if (cx > 320 - CROP_W) cx = 320 - CROP_W;
    if (cy > 240 - CROP_H) cy = 240 - CROP_H;
    RgbImage picture(CROP_W * ZOOM, CROP_H * ZOOM);
    for (int y = 0; y < CROP_H * ZOOM; y++) {
        const Uint32* row = (const Uint32*)((const Uint8*)view->pixels + (cy + y / ZOOM) * view->pitch);
        for (int x = 0; x < CROP_W * ZOOM; x++) {
            Uint32 p = row[cx + x / ZOOM];
            picture.set(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    }
    if (png_write(path, picture)) return true;
    std::fprintf(stderr, "vexorb-hint-docs: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line{"vexorb-hint-docs", usage_text, about_text, {}, ""};
    std::vector<std::string> args;
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    if (int bad = command_line_expect(line, args, 2, 2, "GAME_DIR or OUT_DIR"); bad != COMMAND_GO_ON)
        return bad;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string out = absolute_path(args[1]);
    if (chdir(args[0].c_str()) != 0) {
        std::fprintf(stderr, "vexorb-hint-docs: cannot enter %s\n", args[0].c_str());
        return 1;
    }
    std::unique_ptr<Game> g(new Game("graphics/", "sound/", "maps/", 40, "training-bowl.map", 0));
    if (!g->is_valid()) {
        std::fprintf(stderr, "vexorb-hint-docs: cannot load training-bowl.map in %s\n", args[0].c_str());
        return 1;
    }
    g->catch_hint = true;
    SDL_Surface* view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Uint8 keys[KEY_COUNT] = {};
    int done = 0;
    bool ok = true;
    // The ship's point 22 pixels over the ball's centre: first 14 pixels to
    // the right of it (outside the box, beam on, nothing counted yet), then 2
    // to the left of it, inside the box, as a player holds it.
    for (int step = 0; step < 100 && ok; step++) {
        keys[key_attractor] = step >= 40;
        if (g->ball_state < 0) {
            g->ship_x = g->ball_x + (step < 45 ? 22 : 6) * 512;
            g->ship_y = g->ball_y + (8 - 22) * 512;
            g->ship_vx = 0;
            g->ship_vy = -2;
        }
        g->cycle(keys);
        g->draw(view, 320, 240);  // every step, so the camera follows
        int held = g->ball_state < 0 && keys[key_attractor] ? g->ball_state + 32 : -1;
        const char* name = nullptr;
        if (step == 44) name = "catch-hint-00.png";
        if (held == 16) name = "catch-hint-16.png";
        if (held == 31) name = "catch-hint-31.png";
        if (g->ball_state == 0 && g->hint_caught_frames == 4) name = "catch-hint-caught.png";
        if (name != nullptr) {
            ok = write_crop(view, *g, out + "/" + name);
            done++;
        }
    }
    SDL_FreeSurface(view);
    if (!ok) return 1;
    if (done != 4) {
        std::fprintf(stderr, "vexorb-hint-docs: the ball was not caught as planned (%d pictures)\n", done);
        return 1;
    }
    std::printf("vexorb-hint-docs: 4 pictures in %s\n", out.c_str());
    return 0;
}
