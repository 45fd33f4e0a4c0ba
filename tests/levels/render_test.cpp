// SPDX-License-Identifier: GPL-3.0-or-later
// The preview draws the map as the game does, with the ball on its stand,
// the ship at its start, doors at their opening and tanks settled on their
// ground. Sheets where every cell has its own colour show what went where.
#include <gtest/gtest.h>

#include "gfx/pcx_write.h"
#include "gfx/tile.h"
#include "level_fixture.h"
#include "levels/map_render.h"
#include "levels/picture_file.h"
#include "support/temp_dir.h"

namespace {

void id_colour(int n, uint8_t rgb[3]) {
    rgb[0] = (uint8_t)(0x40 | (n >> 8));
    rgb[1] = (uint8_t)(n & 0xFF);
    rgb[2] = 0x80;
}

// The colour sheet fills every cell with its own colour; the mask sheet is
// solid only for the fixture's rock.
void write_sheets(const TempDir& dir) {
    RgbImage colour(320, 400), mask(320, 400);
    for (int n = 0; n < TILE_COUNT; n++) {
        uint8_t c[3];
        id_colour(n, c);
        for (int y = 0; y < TILE_SIZE; y++)
            for (int x = 0; x < TILE_SIZE; x++) {
                colour.set(tile_cell_x(n) + x, tile_cell_y(n) + y, c[0], c[1], c[2]);
                if (n < 24) mask.set(tile_cell_x(n) + x, tile_cell_y(n) + y, 255, 255, 255);
            }
    }
    ASSERT_TRUE(pcx_write(dir.file("tiles.pcx"), colour));
    ASSERT_TRUE(pcx_write(dir.file("tiles-mask.pcx"), mask));
}

int tile_shown(const RgbImage& picture, int x, int y) {
    const uint8_t* p = picture.at(x, y);
    if (p[2] != 0x80 || (p[0] & 0xF0) != 0x40) return -1;
    return ((p[0] & 0x0F) << 8) | p[1];
}

TEST(Render, DrawsTheLevelWithItsObjects) {
    TempDir dir;
    write_sheets(dir);
    MapFile map = compiled(
        "background 0\nlegend d door open link ball\nmap\n"
        "###..###\n"
        "#......#\n"
        "#.B..tt#\n"
        "##dd####\n"
        "#......#\n"
        "########\n");
    Diagnostic error;
    ASSERT_TRUE(map_file_write(dir.file("level.map"), map, error));
    RgbImage picture;
    ASSERT_TRUE(map_render(dir.file("level.map"), dir.path(), picture, error)) << diagnostic_text(error);
    ASSERT_EQ(picture.width, 8 * 16);
    ASSERT_EQ(picture.height, (6 + 8) * 16);

    const int sky = 8 * 16;
    EXPECT_EQ(tile_shown(picture, 8, sky + 8), cell(map, 0, 0)) << "rock as compiled";
    EXPECT_EQ(tile_shown(picture, 40, sky + 2 * 16 + 2), 320) << "the ball sits 6 pixels up on its stand";
    EXPECT_EQ(tile_shown(picture, 40, sky + 2 * 16 + 14), 110) << "the stand below it";
    // An open door keeps two pixels of each half at the outer edges.
    EXPECT_EQ(tile_shown(picture, 32, sky + 3 * 16 + 8), 113);
    EXPECT_EQ(tile_shown(picture, 63, sky + 3 * 16 + 8), 114);
    EXPECT_EQ(tile_shown(picture, 40, sky + 3 * 16 + 8), 314) << "the background shows through the gap";
    // The tank's hull (patrol look 0) rests 3 pixels into the cell above
    // the floor, as it settles in play, so its lowest rows cover the floor.
    int hull = tile_shown(picture, 88, sky + 2 * 16 + 17);
    EXPECT_TRUE(hull == 284 || hull == 282) << hull;
    // The ship at its start, half the map's width along and 32 pixels down.
    int ship = tile_shown(picture, 64, 32);
    EXPECT_TRUE(ship == 302 || ship == 303 || ship == 322 || ship == 323) << ship;

    RgbImage half = picture_half(picture);
    EXPECT_EQ(half.width, 64);
    EXPECT_EQ(tile_shown(half, 20, (sky + 2 * 16 + 2) / 2), 320);
}

TEST(Render, MissingSheetsAndMapsAreReported) {
    TempDir dir;
    RgbImage picture;
    Diagnostic error;
    EXPECT_FALSE(map_render(dir.file("none.map"), dir.path(), picture, error));
    EXPECT_NE(error.message.find("cannot read the file"), std::string::npos) << error.message;
    write_text_file(dir.file("level.map"), "1 1\n111\n0\n0\n");
    EXPECT_FALSE(map_render(dir.file("level.map"), dir.path(), picture, error));
    EXPECT_NE(error.message.find("cannot load tiles.pcx and tiles-mask.pcx"), std::string::npos)
        << error.message;
}

}  // namespace
