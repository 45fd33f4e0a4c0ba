// SPDX-License-Identifier: GPL-3.0-or-later
// Background tiles the tile layer covers with opaque tiles are not drawn;
// every picture must come out exactly as when all of them are drawn.
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gfx/picture.h"
#include "world/map_paint.h"
#include "world/world_fixture.h"

namespace {

// The tiles of a sheet cut twice: as the game cuts them, and with no tile
// counted opaque, which draws every background tile.
struct TwoCuts {
    std::vector<std::unique_ptr<Tile>> judged, plain;
    Tile* judged_set[TILE_COUNT];
    Tile* plain_set[TILE_COUNT];
    int opaque_count = 0;

    explicit TwoCuts(SDL_Surface* sheet) {
        for (int n = 0; n < TILE_COUNT; n++) {
            judged.emplace_back(new Tile(sheet, tile_cell_x(n), tile_cell_y(n), TILE_SIZE, TILE_SIZE));
            plain.emplace_back(new Tile(sheet, tile_cell_x(n), tile_cell_y(n), TILE_SIZE, TILE_SIZE));
            plain.back()->opaque = false;
            judged_set[n] = judged.back().get();
            plain_set[n] = plain.back().get();
            opaque_count += judged_set[n]->opaque;
        }
    }
};

// Pixels where the two cuts draw the map differently, the surface first
// filled with a colour no tile holds so that a skipped blit would show.
int differing_pixels(const Map& map, TwoCuts& cuts, SDL_Surface* a, SDL_Surface* b, int left, int top,
                     int w, int h) {
    SDL_FillRect(a, nullptr, 0x123456);
    SDL_FillRect(b, nullptr, 0x123456);
    map.draw(a, cuts.judged_set, left, top, w, h);
    map.draw(b, cuts.plain_set, left, top, w, h);
    int wrong = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++) wrong += pixel_at(a, x, y) != pixel_at(b, x, y);
    return wrong;
}

// Counts the background blits a walk makes (tiles of the background kinds).
struct BackgroundCounter {
    int count = 0;
    bool stopped() const { return false; }
    void tile(Tile**, int t, int, int) { count += t == 294 || t == 314; }
    void tile_cut(Tile**, int, int, int, int) {}
    void smoke(const Map&, Tile**, int, int, int, int) {}
    void bullet(const Enemy&, Tile**, int, int) {}
    void burst(const Enemy&, Tile**, int, int) {}
    void turret(const Enemy&, Tile**, int, int, int) {}
    void tank(const Enemy&, Tile**, int, int) {}
};

std::vector<std::string> shipped_maps() {
    std::vector<std::string> names;
    std::string dir = std::string(VEXORB_GAME_DIR) + "/maps/";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".map") == 0) names.push_back(dir + n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(HiddenBackground, OpaqueMeansNoKeyedPixelOnAPlainSheet) {
    TestSheet sheet;
    sheet.fill(1, 0x010203);
    sheet.fill(2, 0x010203);
    sheet.pixel(2, 15, 15, 0);           // one pixel of the key
    sheet.fill(3, 0x010203);
    sheet.pixel(3, 7, 0, 0x7F000000u);  // the key's colour under another top byte
    TwoCuts keyed(sheet.surface);
    EXPECT_TRUE(keyed.judged_set[1]->opaque);
    EXPECT_FALSE(keyed.judged_set[2]->opaque);
    EXPECT_FALSE(keyed.judged_set[3]->opaque);
    EXPECT_FALSE(keyed.judged_set[0]->opaque);  // all key

    // Blended, or not in the draw format: never counted opaque.
    SDL_SetAlpha(sheet.surface, SDL_SRCALPHA, 128);
    EXPECT_FALSE(TwoCuts(sheet.surface).judged_set[1]->opaque);
    SDL_SetAlpha(sheet.surface, 0, 255);
    SDL_Surface* other = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 400, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(other, nullptr, 0x010203);
    EXPECT_FALSE(TwoCuts(other).judged_set[1]->opaque);
    SDL_FreeSurface(other);
    // A box reaching past the sheet.
    EXPECT_FALSE(Tile(sheet.surface, 310, 0, 16, 16).opaque);
}

TEST(HiddenBackground, OnlyBackgroundUnderDrawnOpaqueCellsIsSkipped) {
    // A wall of opaque tiles with a keyed tile, a door and a switch in it,
    // and open cells: background must still be drawn wherever any of them,
    // or a cell outside the window, lies over it.
    TestSheet sheet;
    sheet.fill_with_ids();
    sheet.pixel(7, 3, 3, 0);  // a hole
    // Cells hold tile + 1; the door record opens it by 4.
    TextMap t("8 4\n"
              "2 2 2 2 2 2 2 2\n"
              "2 2 8 2 114 115 2 2\n"
              "2 2 2 2 2 2 117 2\n"
              "2 0 0 2 2 2 2 2\n"
              "4 0\n0 0\n");
    ASSERT_EQ(t.map.doors.length(), 1);
    t.map.grid[11 * 8 + 4] = 117;  // a switch tile without its record: not drawn
    TwoCuts cuts(sheet.surface);
    SDL_Surface* a = make_canvas(320, 240);
    SDL_Surface* b = make_canvas(320, 240);
    int checked = 0;
    for (int top = -60; top <= 200; top += 7)
        for (int left = -40; left <= 120; left += 9)
            for (int size : {320, 107}) {
                // A window smaller than the surface leaves cells unvisited
                // while background blits still reach past it.
                int w = size, h = size * 3 / 4;
                EXPECT_EQ(differing_pixels(t.map, cuts, a, b, left, top, w, h), 0)
                    << "at " << left << "," << top << " window " << w << "x" << h;
                checked++;
            }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);

    // And the skipping does happen: fewer background blits under the wall.
    BackgroundCounter judged, plain;
    PaintArea area{0, 0, 160, 240};
    t.map.paint_tiles(judged, cuts.judged_set, 0, 40, 160, 240, area);
    t.map.paint_tiles(plain, cuts.plain_set, 0, 40, 160, 240, area);
    EXPECT_GT(plain.count, 0);
    EXPECT_LT(judged.count, plain.count);
    EXPECT_GT(checked, 0);
}

TEST(HiddenBackground, EveryShippedMapDrawsAsWithEveryBackgroundTile) {
    // The game's own sheets on every shipped map, each background kind and
    // animation step in turn, the camera over the whole map and beyond.
    const std::string graphics = std::string(VEXORB_GAME_DIR) + "/graphics/";
    SDL_Surface* colour = picture_load_keyed((graphics + "tiles.pcx").c_str());
    SDL_Surface* mask = picture_load_keyed((graphics + "tiles-mask.pcx").c_str());
    ASSERT_TRUE(colour != nullptr && mask != nullptr);
    TwoCuts colour_cuts(colour), mask_cuts(mask);
    EXPECT_GT(colour_cuts.opaque_count, 50);
    EXPECT_GT(mask_cuts.opaque_count, 50);
    SDL_Surface* a = make_canvas(320, 240);
    SDL_Surface* b = make_canvas(320, 240);
    SDL_Surface* ga = make_canvas(64, 64);
    SDL_Surface* gb = make_canvas(64, 64);
    std::vector<std::string> maps = shipped_maps();
    ASSERT_FALSE(maps.empty());
    int k = 0;
    for (const std::string& path : maps) {
        Map map(path.c_str());
        const int w = map.get_width() * 16, h = map.get_height() * 16;
        for (int top = -120; top < h; top += 131)
            for (int left = -200; left < w; left += 173, k++) {
                map.background = k % 3;
                map.anim_phase = k % 8;
                map.anim_tick = (k * 5) % 24;
                SCOPED_TRACE(path + " at " + std::to_string(left) + "," + std::to_string(top));
                ASSERT_EQ(differing_pixels(map, colour_cuts, a, b, left, top, 320, 240), 0);
                // The collision pictures around the ship are drawn the same way.
                ASSERT_EQ(differing_pixels(map, mask_cuts, ga, gb, left + 128, top + 88, 64, 64), 0);
            }
    }
    for (SDL_Surface* s : {a, b, ga, gb, colour, mask}) SDL_FreeSurface(s);
}
