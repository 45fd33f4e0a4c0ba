// SPDX-License-Identifier: GPL-3.0-or-later
// Tiles blitted whole and slid sideways (door halves), with clipping.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/tile.h"

namespace {

// Draws tiles from a sheet whose pixels encode their own coordinates, so the target shows which
// source pixel landed where. The TileDraw fixture makes a fresh sheet and target for each test;
// expected() models the slide and the clipping pixel by pixel, and drawn() reads the real picture
// for comparison. The target is made once per test, so the tests clear it before each draw. The
// last test needs no surface and checks how cell numbers map to sheet positions.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr make_surface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0));
}

// Returns a reference into the pixel memory for reading and writing. There is no bounds check, and
// the step of 4 bytes fits 32-bit surfaces only.
uint32_t& at(SDL_Surface* s, int x, int y) {
    return *(uint32_t*)((uint8_t*)s->pixels + (size_t)y * s->pitch + (size_t)x * 4);
}

// Every sheet pixel tells where it came from; never black.
uint32_t sheet_value(int x, int y) { return 0x01000000u | (uint32_t)(x + 1) << 8 | (uint32_t)(y + 1); }

constexpr int SURFACE_W = 40;
constexpr int SURFACE_H = 24;

class TileDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // Four tiles by two is 64 by 32 pixels, so both coordinates plus one fit in a byte and
        // every value is unique: (16, 16) holds 0x01001111.
        sheet = make_surface(4 * TILE_SIZE, 2 * TILE_SIZE);
        for (int y = 0; y < sheet->h; y++)
            for (int x = 0; x < sheet->w; x++) at(sheet.get(), x, y) = sheet_value(x, y);
        target = make_surface(SURFACE_W, SURFACE_H);
    }

    // The picture draw_cut should give: source column sx of the tile lands at
    // destination column dx, for the columns the cut keeps.
    std::vector<uint32_t> expected(const Tile& tile, int x, int y, int cut) {
        std::vector<uint32_t> want((size_t)SURFACE_W * SURFACE_H, 0);
        if (cut >= tile.w || cut <= -tile.w) return want;
        for (int col = 0; col < tile.w; col++) {
            int dx;
            if (cut >= 0) {
                // Sliding right drops the columns that would pass the box's right edge at x + w.
                // With w = 16 and cut = 14, columns 0 and 1 remain and land at x + 14 and x + 15.
                if (col >= tile.w - cut) continue;
                dx = x + cut + col;
            } else {
                // Sliding left drops the first -cut columns. With cut = -14, columns 14 and 15
                // remain and land at x and x + 1.
                if (col < -cut) continue;
                dx = x + col + cut;
            }
            for (int row = 0; row < tile.h; row++) {
                int dy = y + row;
                // Clipping goes by the destination after the slide. At x = -3 with cut 5, column 0
                // lands at 2, so nothing is lost on the left although the box starts outside the
                // target.
                if (dx < 0 || dx >= SURFACE_W || dy < 0 || dy >= SURFACE_H) continue;
                want[(size_t)dy * SURFACE_W + dx] = sheet_value(tile.x + col, tile.y + row);
            }
        }
        return want;
    }

    std::vector<uint32_t> drawn() {
        std::vector<uint32_t> out;
        for (int y = 0; y < SURFACE_H; y++)
            for (int x = 0; x < SURFACE_W; x++) out.push_back(at(target.get(), x, y));
        return out;
    }

    // Tiles are built from the raw sheet pointer. As a fixture member the sheet outlives every
    // Tile local to a test body.
    SurfacePtr sheet;
    SurfacePtr target;
};

TEST_F(TileDraw, CutSlidesThePictureAndDropsWhatLeavesItsBox) {
    // Cell 21 of the sheet: not at the origin, so the source offset matters.
    Tile tile(sheet.get(), tile_cell_x(21), tile_cell_y(21), TILE_SIZE, TILE_SIZE);
    // Cell 21 is column 1 of row 1, since a row has 20 cells. It must lie inside the 64 by 32 test
    // sheet for the cases to mean anything.
    ASSERT_EQ(tile.x, 16);
    ASSERT_EQ(tile.y, 16);
    struct Case {
        const char* what;
        int x, y, cut;
    } cases[] = {
        {"cut 0 is the whole tile", 5, 4, 0},
        {"cut 14 keeps the two left columns at x + 14", 5, 4, 14},
        {"cut -14 keeps the two right columns at x", 5, 4, -14},
        {"cut 1", 5, 4, 1},
        {"cut -1", 5, 4, -1},
        {"cut of the full width draws nothing", 5, 4, 16},
        {"cut past the width draws nothing", 5, 4, 20},
        {"cut of minus the width draws nothing", 5, 4, -16},
        {"cut far past minus the width draws nothing", 5, 4, -40},
        {"clipped at the left edge", -6, 4, 0},
        {"clipped at the right edge", 30, 4, 0},
        {"clipped at the bottom edge", 5, 14, 0},
        {"clipped at the top edge", 5, -9, 0},
        {"cut and clipped together", -3, 4, 5},
        {"negative cut at the right edge", 30, 4, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, pixels of the previous case would remain and count as drawn.
        std::memset(target->pixels, 0, (size_t)target->pitch * target->h);
        tile.draw_cut(c.x, c.y, target.get(), c.cut);
        EXPECT_EQ(drawn(), expected(tile, c.x, c.y, c.cut));
    }
}

TEST_F(TileDraw, CutFourteenShowsTheTwoLeftmostColumnsAtTheRightOfTheBox) {
    Tile tile(sheet.get(), 0, 0, TILE_SIZE, TILE_SIZE);
    std::memset(target->pixels, 0, (size_t)target->pitch * target->h);
    // Fixed coordinates are used here instead of expected(), so an error in that model cannot hide
    // one in the drawing. The box spans x 2 to 17, so the two kept columns land at 16 and 17, with
    // black at 15 and 18.
    tile.draw_cut(2, 0, target.get(), 14);
    EXPECT_EQ(at(target.get(), 15, 0), 0u);
    EXPECT_EQ(at(target.get(), 16, 0), sheet_value(0, 0));
    EXPECT_EQ(at(target.get(), 17, 15), sheet_value(1, 15));
    EXPECT_EQ(at(target.get(), 18, 0), 0u);

    std::memset(target->pixels, 0, (size_t)target->pitch * target->h);
    tile.draw_cut(2, 0, target.get(), -14);
    EXPECT_EQ(at(target.get(), 2, 0), sheet_value(14, 0));
    EXPECT_EQ(at(target.get(), 3, 15), sheet_value(15, 15));
    EXPECT_EQ(at(target.get(), 4, 0), 0u);
}

TEST_F(TileDraw, DrawBlitsTheWholeRectangleClippedNotWrapped) {
    // A ship-sized 32x32 rectangle hanging over the right edge.
    Tile big(sheet.get(), 32, 0, 32, 32);
    std::memset(target->pixels, 0, (size_t)target->pitch * target->h);
    // At x = 36 only 4 of the 32 columns fit, and from y = 2 only 22 of the rows. A copy running
    // on past the row's end would reach x = 0 of the next row, where the loop demands black.
    big.draw(SURFACE_W - 4, 2, target.get());
    for (int y = 0; y < SURFACE_H; y++)
        for (int x = 0; x < SURFACE_W; x++) {
            bool in = x >= SURFACE_W - 4 && y >= 2;
            uint32_t want = in ? sheet_value(32 + x - (SURFACE_W - 4), y - 2) : 0u;
            ASSERT_EQ(at(target.get(), x, y), want) << x << "," << y;
        }
}

TEST(TileSheet, CellsLieTwentyToARow) {
    EXPECT_EQ(tile_cell_x(0), 0);
    EXPECT_EQ(tile_cell_x(19), 304);
    EXPECT_EQ(tile_cell_y(19), 0);
    EXPECT_EQ(tile_cell_x(20), 0);
    EXPECT_EQ(tile_cell_y(20), 16);
    // 364 = 18 * 20 + 4, hence column 4 and row 18: 4 * 16 = 64 and 18 * 16 = 288.
    EXPECT_EQ(tile_cell_x(364), 64);  // ship type 2's bullet at (64, 288)
    EXPECT_EQ(tile_cell_y(364), 288);
    EXPECT_EQ(tile_cell_y(499), 384);
}

}  // namespace
