// SPDX-License-Identifier: GPL-3.0-or-later
// The tile sheets are converted into the draw format when a Game loads them.
// Flying the shipped demos with the sheets exactly as the files load must
// give the same play after every step (the mask sheet decides every
// collision) and the same frame, pixel for pixel.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/picture.h"
#include "play/game.h"
#include "play/play_digest.h"
#include "replay/replay_file.h"
#include "shell/globals.h"
#include "support/temp_dir.h"
#include "world/map.h"

namespace {

struct Step {
    uint64_t play;
    uint64_t frame;
    bool operator==(const Step& o) const { return play == o.play && frame == o.frame; }
};

uint64_t frame_hash(const SDL_Surface* s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; y++) {
        const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + y * s->pitch);
        for (int x = 0; x < s->w; x++) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

// Points the game's sheet and every tile cut from it at the file's own
// surface (keyed black, as the game keys it).
SDL_Surface* use_file_sheet(SDL_Surface*& sheet, Tile** tiles, const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (raw == nullptr) return nullptr;
    SDL_SetColorKey(raw, SDL_SRCCOLORKEY, SDL_MapRGB(raw->format, 0, 0, 0));
    for (int i = 0; i < TILE_COUNT; i++) tiles[i]->sheet = raw;
    std::swap(sheet, raw);
    return raw;  // the converted one, for the caller to free
}

// Enough of each flight for crashes into walls, shots, switches and the
// ball; the whole of all four would take long in the sanitizer build.
constexpr size_t FLIGHT_STEPS = 1500;

struct Flight {
    std::vector<Step> steps;
    ProbeStats probes;
    int result = 0;
};

Flight fly(const std::string& replay, bool file_sheets) {
    Flight out;
    reset_globals();
    run_random = CosmeticRandom(1);
    FILE* file = replay_open_for_reading(replay.c_str());
    ReplayHeader header;
    if (file == nullptr || !replay_read_header(file, header)) {
        ADD_FAILURE() << replay;
        if (file != nullptr) std::fclose(file);
        return out;
    }
    Game game("graphics/", "sound/", "maps/", header.fuel, header.map_name, header.ship);
    EXPECT_TRUE(game.is_valid());
    EXPECT_TRUE(picture_in_draw_format(game.tile_sheet) && picture_in_draw_format(game.mask_sheet));
    SDL_Surface* spare[2] = {nullptr, nullptr};
    if (file_sheets) {
        spare[0] = use_file_sheet(game.tile_sheet, game.tiles, "graphics/tiles.pcx");
        spare[1] = use_file_sheet(game.mask_sheet, game.mask_tiles, "graphics/tiles-mask.pcx");
        EXPECT_TRUE(spare[0] && spare[1]);
    }
    SDL_Surface* view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    Uint8 keys[KEY_COUNT];
    int recorded = 0;
    do {
        recorded = replay_read_frame(file, keys);
        out.result = game.cycle(keys);
        game.draw(view, 320, 240);
        out.steps.push_back({play_state_digest(game), frame_hash(view)});
    } while (recorded == 0 && out.result == 0 && out.steps.size() < FLIGHT_STEPS);
    std::fclose(file);
    out.probes = game.map->probe_stats;
    SDL_FreeSurface(view);
    for (SDL_Surface* s : spare)
        if (s != nullptr) SDL_FreeSurface(s);
    return out;
}

TEST(SheetFormat, ShippedDemosFlyAndDrawAsWithTheFileSheets) {
    ScopedChdir cd(std::string(VEXORB_GAME_DIR));
    ASSERT_TRUE(cd.ok());
    for (int n = 1; n <= 4; n++) {
        std::string replay = "demos/demo" + std::to_string(n) + ".rpl";
        Flight file = fly(replay, true);
        Flight converted = fly(replay, false);
        ASSERT_EQ(file.steps.size(), converted.steps.size()) << replay;
        for (size_t i = 0; i < file.steps.size(); i++) {
            ASSERT_EQ(file.steps[i].play, converted.steps[i].play) << replay << " step " << i + 1;
            ASSERT_EQ(file.steps[i].frame, converted.steps[i].frame) << replay << " frame " << i + 1;
        }
        // The quick probes answered from the tiles' bit masks both times.
        EXPECT_EQ(converted.probes.masks, file.probes.masks) << replay;
        EXPECT_GT(converted.probes.masks, 1000) << replay;
    }
}

}  // namespace
