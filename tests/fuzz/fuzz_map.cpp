// SPDX-License-Identifier: GPL-3.0-or-later
// Map files: loaded into a Game, flown for a few steps with every key in
// turn, and drawn.
#include <SDL/SDL.h>

#include <cstdint>

#include "fuzz_folder.h"
#include "play/game.h"
#include "shell/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_folder::enter();
    static SDL_Surface* view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    fuzz_folder::write("maps/fuzz.map", data, size);
    Game game("graphics/", "sound/", "maps/", 40, "fuzz.map", (int)(size % 3));
    if (!game.is_valid()) __builtin_trap();  // the sheets are there: only the map is odd
    const int keys[] = {key_thrust, key_left, key_fire, key_attractor, key_right, key_antithrust};
    Uint8 state[KEY_COUNT] = {};
    for (int step = 0; step < 12; step++) {
        for (int k : keys) state[k] = 0;
        state[keys[step % 6]] = 1;
        state[key_thrust] = step % 2;
        if (game.cycle(state) != CYCLE_CONTINUE) break;
    }
    game.draw(view, 320, 240);
    return 0;
}
