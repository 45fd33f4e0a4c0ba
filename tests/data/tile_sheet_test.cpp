// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the built tile sheets: what the game and its collision tests
// rely on in every cell.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sheets.h"
#include "world/tile_roles.h"

using namespace sheet_check;

namespace {

const Sheets& sheets() {
    const Sheets& s = Sheets::get();
    return s;
}

bool drawn_from(int n, TileSheets sheet) {
    const TileRole* role = tile_role(n);
    return role != nullptr && role->sheets == sheet;
}

std::string cell_name(int n) { return "cell " + std::to_string(n); }

}  // namespace

TEST(TileSheets, BothSheetsLoadAt320x400) {
    ASSERT_TRUE(sheets().loaded()) << IMG_GetError();
    EXPECT_EQ(sheets().colour->w, 320);
    EXPECT_EQ(sheets().colour->h, 400);
    EXPECT_EQ(sheets().mask->w, 320);
    EXPECT_EQ(sheets().mask->h, 400);
}

TEST(TileSheets, MaskHoldsOnlyPureBlackAndPureWhite) {
    ASSERT_TRUE(sheets().loaded());
    int bad = 0;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 320; x++) {
            Pixel p = pixel_at(sheets().mask, x, y);
            bool ok = p.black() || (p.r == 255 && p.g == 255 && p.b == 255);
            if (!ok && bad++ < 5) ADD_FAILURE() << "mask pixel (" << x << "," << y << ") is " << (int)p.r << ","
                                                << (int)p.g << "," << (int)p.b;
        }
    EXPECT_EQ(bad, 0);
}

// Black is transparent: a drawn pixel close to it would vanish or flicker
// between "there" and "not there" depending on the viewer.
TEST(TileSheets, NoDrawnColourIsNearlyBlack) {
    ASSERT_TRUE(sheets().loaded());
    int bad = 0;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 320; x++) {
            Pixel p = pixel_at(sheets().colour, x, y);
            if (!p.black() && p.r + p.g + p.b < 28 && bad++ < 5)
                ADD_FAILURE() << "colour pixel (" << x << "," << y << ") is nearly black";
        }
    EXPECT_EQ(bad, 0);
}

// Cells drawn from both sheets must show everything that is solid: an
// invisible solid pixel kills the ship out of nowhere.
TEST(TileSheets, EverySolidPixelIsVisible) {
    ASSERT_TRUE(sheets().loaded());
    for (int n = 0; n < 500; n++) {
        if (drawn_from(n, SHEET_MASK)) continue;
        CellBits solid = sheets().solid(n), drawn = sheets().drawn(n);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                if (solid.on[y][x] && !drawn.on[y][x]) {
                    ADD_FAILURE() << cell_name(n) << " is solid but not drawn at (" << x << "," << y << ")";
                    y = x = 16;
                }
    }
}

// Backgrounds sit at a different offset in every collision picture, smoke
// is random, bursts and explosions are harmless, decoration is see-through;
// none of them may be solid. Colour-only cells must stay empty too.
TEST(TileSheets, HarmlessCellsHaveEmptyMasks) {
    ASSERT_TRUE(sheets().loaded());
    const std::vector<int> empty = {
        294, 314, 295, 315, 335, 275,                                      // backgrounds
        316, 317, 318, 319, 336, 337, 338, 339, 358, 359, 378, 379,        // background waves
        272, 273, 274,                                                     // smoke
        243, 244, 245, 246, 247, 240, 241, 260, 261, 280, 281,             // bursts
        248, 249, 250, 251, 252, 253,                                      // tank wreck fire
        67, 68, 69, 70,                                                    // lantern, torch
        132, 133,                                                          // fuel zone, upper half
    };
    for (int n : empty) EXPECT_EQ(sheets().solid(n).count(), 0) << cell_name(n);
    int colour_only = 0;
    for (int n = 0; n < 500; n++)
        if (drawn_from(n, SHEET_COLOUR)) {
            colour_only++;
            EXPECT_EQ(sheets().solid(n).count(), 0) << cell_name(n) << " is drawn from the colour sheet only";
        }
    EXPECT_EQ(colour_only, 11);  // the balls, the type 2 bullet and two ships' bursts
}

// Frames of one group replace each other in the collision picture; a frame
// change must not move walls (the gates 76/150 and 115/130 are the only
// cells meant to matter, and they keep one shape while shown).
TEST(TileSheets, AnimationFramesShareTheirMask) {
    ASSERT_TRUE(sheets().loaded());
    std::vector<std::vector<int>> groups = {
        {110, 111, 112}, {64, 65, 66}, {24, 25, 26}, {144, 145, 146}, {27, 28}, {147, 148},
        {67, 69}, {68, 70}, {30, 32}, {31, 33}, {34, 36}, {35, 37}, {160, 162}, {161, 163},
        {164, 166}, {165, 167}, {420, 422}, {421, 423}, {76, 77, 78, 79}, {150, 151, 152, 153},
        {282, 284}, {283, 285}, {286, 288}, {287, 289}, {290, 292}, {291, 293},
        {461, 463, 465, 467}, {462, 464, 466, 468}, {272, 273, 274},
    };
    for (int base : {116, 136, 156})
        for (int k = 0; k < 4; k++) groups.push_back({base + k, base + k + 140});
    for (const std::vector<int>& g : groups) {
        CellBits first = sheets().solid(g[0]);
        for (size_t i = 1; i < g.size(); i++) EXPECT_TRUE(sheets().solid(g[i]) == first) << cell_name(g[i]) << " vs " << g[0];
    }
}

// A smaller puff drawn after a larger one on the game's scratch surface
// would leave the larger one's rim behind.
TEST(TileSheets, SmokeFramesShareOneOutline) {
    ASSERT_TRUE(sheets().loaded());
    EXPECT_GT(sheets().drawn(272).count(), 40);
    EXPECT_TRUE(sheets().drawn(273) == sheets().drawn(272));
    EXPECT_TRUE(sheets().drawn(274) == sheets().drawn(272));
}

TEST(GateCells, BarriersSpanTheirCellInEveryShownFrame) {
    ASSERT_TRUE(sheets().loaded());
    struct Gate { int cell; bool across; };
    const Gate gates[] = {{115, true}, {130, false}, {76, true}, {77, true}, {78, true}, {79, true},
                          {150, false}, {151, false}, {152, false}, {153, false}};
    for (const Gate& g : gates) {
        CellBits m = sheets().solid(g.cell);
        // every line across the passage is blocked by at least 4 pixels, so
        // neither the ship nor the ball can slip through between steps
        for (int a = 0; a < 16; a++) {
            int thick = 0;
            for (int b = 0; b < 16; b++) thick += g.across ? m.on[b][a] : m.on[a][b];
            EXPECT_GE(thick, 4) << cell_name(g.cell) << " line " << a;
        }
    }
}
