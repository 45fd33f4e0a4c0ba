// SPDX-License-Identifier: GPL-3.0-or-later
// A player must see what shoots and what to hit from across the screen:
// every weapon and switch keeps a bright spot well above whatever it is
// seen against, measured with the rule the contact tool prints.
#include <gtest/gtest.h>

#include "../../tools/vexorb-contact/readability.h"
#include "sheets.h"

using namespace sheet_check;

namespace {

// Luminance steps of 0..255. Below 100 a lamp or muzzle on a steel wall
// reads as one more rivet; the drawn art keeps about 125 at its worst.
const double READABILITY_FLOOR = 100.0;

readability::SheetReader colour_sheet() {
    return [](int x, int y) {
        Pixel p = pixel_at(Sheets::get().colour, x, y);
        return readability::Rgb{p.r, p.g, p.b};
    };
}

std::vector<readability::Backdrop> every_backdrop() {
    std::vector<readability::Backdrop> all = readability::background_backdrops();
    for (const auto& set : terrain_vocabulary())
        if (set.second.count("full")) all.push_back({set.first, set.second.at("full")});
    return all;
}

}  // namespace

TEST(Readability, EveryWeaponAndSwitchStandsOutFromEveryBackdrop) {
    ASSERT_TRUE(Sheets::get().loaded());
    std::vector<readability::Backdrop> backdrops = every_backdrop();
    ASSERT_GE(backdrops.size(), 8u) << "three backgrounds and the rock sets";
    readability::Table t = readability::measure(colour_sheet(), backdrops);
    for (size_t r = 0; r < t.rows.size(); r++)
        for (size_t c = 0; c < t.columns.size(); c++)
            EXPECT_GE(t.value[r][c], READABILITY_FLOOR) << t.rows[r].name << " on " << t.columns[c].name;
}

// A lit switch must tell the player the press counted.
TEST(Readability, LitSwitchesShineBrighterThanWaitingOnes) {
    ASSERT_TRUE(Sheets::get().loaded());
    readability::SheetReader sheet = colour_sheet();
    for (int base : {116, 136, 156})
        for (int k = 0; k < 4; k++) {
            int unlit = base + k, lit = unlit + 140;
            EXPECT_GT(readability::brightest_spot(sheet, lit), readability::brightest_spot(sheet, unlit) + 15)
                << lit << " vs " << unlit;
            EXPECT_GT(Sheets::get().drawn(lit).count(), Sheets::get().drawn(unlit).count()) << lit << ": its glow";
        }
}

// The measure itself on small hand-made sheets: a spot is its 4 brightest
// pixels, not one stray pixel, and transparency is not part of a backdrop.
TEST(Readability, SpotIsFourBrightestPixelsAndBackdropIgnoresTransparency) {
    auto sheet_with = [](int bright_pixels) {
        return [bright_pixels](int x, int y) -> readability::Rgb {
            if (y < 16 && x < 16) return x < bright_pixels && y == 0 ? readability::Rgb{200, 200, 200}
                                                                     : readability::Rgb{40, 40, 40};
            if (y < 16 && x < 32) return x % 2 ? readability::Rgb{20, 20, 20} : readability::Rgb{0, 0, 0};
            return readability::Rgb{0, 0, 0};
        };
    };
    EXPECT_NEAR(readability::brightest_spot(sheet_with(1), 0), (200 + 3 * 40) / 4.0, 0.01);
    EXPECT_NEAR(readability::brightest_spot(sheet_with(4), 0), 200, 0.01);
    EXPECT_NEAR(readability::cell_mean(sheet_with(4), 1), 20, 0.01);
    EXPECT_NEAR(readability::contrast(sheet_with(4), 0, 1), 180, 0.01);
}
