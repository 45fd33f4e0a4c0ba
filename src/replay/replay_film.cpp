// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_film.h"

#include <sys/stat.h>

#include "gfx/font.h"
#include "play/game.h"
#include "replay/replay_time.h"
#include "util/units.h"

// Replays a recorded flight off screen. The constructor builds the level from the header; each
// step() feeds one record's keys to the game and redraws the 320x240 view, which pixels() then
// copies out enlarged. The film owns the file from the start, so the destructor closes it even
// when the level could not be made. step() and pixels() need ok() to be true.
ReplayFilm::ReplayFilm(FILE* f, const ReplayHeader& header, bool catch_hint) : file(f) {
    struct stat st;
    std::string map = std::string("maps/") + header.map_name;
    if (stat(map.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error_text = "cannot read the map " + map;
        return;
    }
    view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (view == nullptr) {
        error_text = "cannot make a picture to draw on";
        return;
    }
    game.reset(new Game("graphics/", "sound/", "maps/", header.fuel, header.map_name, header.ship,
                        CosmeticDraws::own(REPLAY_DRAWS_SEED)));
    if (!game->is_valid()) {
        const char* missing = missing_tile_sheet("graphics/");
        error_text = std::string("cannot load ") + (missing != nullptr ? missing : "the tile sheets");
        game.reset();
        return;
    }
    game->catch_hint = catch_hint;
    // Without the font the pictures simply go without the time.
    font = font_surface != nullptr || font_load();
}

ReplayFilm::~ReplayFilm() {
    game.reset();
    if (view != nullptr) SDL_FreeSurface(view);
    if (file != nullptr) std::fclose(file);
}

int ReplayFilm::step() {
    Uint8 keys[KEY_COUNT];
    int recorded = replay_read_frame(file, keys);
    // The end of the file is no step: the game, the clock and the last picture stay as they are. A
    // record with a non-zero result is still played and drawn.
    if (recorded == -1) return -1;
    game->cycle(keys);
    frames++;
    // Drawn every step, as the replay screen does, so the camera follows.
    game->draw(view, 320, 240);
    if (font) font_print_right(320, 0, format_replay_time(frames).c_str(), view);
    return recorded;
}

void ReplayFilm::pixels(std::vector<uint32_t>& out, int scale) const {
    int w = 320 * scale;
    out.resize((size_t)w * 240 * scale);
    for (int y = 0; y < 240; y++) {
        // pitch counts bytes, so the row is found before the cast to 32-bit pixels.
        const Uint32* row = (const Uint32*)((const Uint8*)view->pixels + y * view->pitch);
        uint32_t* to = &out[(size_t)y * scale * w];
        for (int x = 0; x < 320; x++)
            for (int k = 0; k < scale; k++) to[x * scale + k] = row[x] & 0xFFFFFFu;
        // The first enlarged row is copied to the rest of its block: at scale 2, source row 1
        // fills rows 2 and 3.
        for (int k = 1; k < scale; k++) std::copy(to, to + w, to + (size_t)k * w);
    }
}
