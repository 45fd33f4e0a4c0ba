// SPDX-License-Identifier: GPL-3.0-or-later
// Placement and clipping of printed text, against a synthetic sheet whose
// every glyph pixel says which code, column and row it came from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/surface_fixture.h"

namespace {

// Prints text from a made-up sheet and compares the whole target with a picture computed from the
// placement rules. The table tests list cases, and check prints each onto a freshly filled target,
// then paints the expected picture from the case's start column under the target's own clip
// rectangle. Printing reads its glyphs through the global font_surface, which the fixture sets for
// each test. The last test needs no surface and checks only where a code's cell lies.
constexpr uint32_t BACKGROUND = 0x00203040;
constexpr uint32_t SEPARATOR = 0x00FFFFFF;

// Never black, so no fixture pixel is keyed away.
uint32_t glyph_value(int code, int dx, int dy) {
    // Each part is stored plus one in its own byte, so a wrong pixel in a failure can be read
    // back: code 65 at column 0, row 0 is 0x420101.
    return (uint32_t)(code + 1) << 16 | (uint32_t)(dx + 1) << 8 | (uint32_t)(dy + 1);
}

// Three rows of 45 cells; the separators are a colour of their own so that a
// source rectangle off by one pixel shows.
SurfacePtr make_fixture_sheet() {
    // A one-pixel border plus 45 cells of 7 columns gives 316, and plus 3 cells of 9 rows gives
    // 28.
    SurfacePtr sheet = make_surface(316, 28);
    fill32(sheet.get(), SEPARATOR);
    for (int code = 0; code < 135; code++)
        for (int dy = 0; dy < 8; dy++)
            for (int dx = 0; dx < 6; dx++)
                set_raw32(sheet.get(), 1 + 7 * (code % 45) + dx, 1 + 9 * (code / 45) + dy,
                          glyph_value(code, dx, dy));
    SDL_SetColorKey(sheet.get(), SDL_SRCCOLORKEY, 0);
    return sheet;
}

enum Align { LEFT, RIGHT, CENTRED };

struct PrintCase {
    const char* what;
    Align align;
    int x;
    int y;
    std::string text;
    int start;   // the start column the rules give
    bool drawn;  // false: the text is skipped whole
};

class FontPrint : public ::testing::Test {
protected:
    void SetUp() override {
        sheet = make_fixture_sheet();
        // Only borrowed: the sheet member owns the surface, and TearDown clears the global before
        // the member is destroyed.
        font_surface = sheet.get();
        target = make_surface(320, 240);
    }
    void TearDown() override { font_surface = nullptr; }

    void print(const PrintCase& c) {
        fill32(target.get(), BACKGROUND);
        switch (c.align) {
        case LEFT: font_print(c.x, c.y, c.text.c_str(), target.get()); break;
        case RIGHT: font_print_right(c.x, c.y, c.text.c_str(), target.get()); break;
        case CENTRED: font_print_centered(c.x, c.y, c.text.c_str(), target.get()); break;
        }
    }

    // The picture the rules call for, painted pixel by pixel.
    std::vector<uint32_t> expected(const PrintCase& c) {
        SurfacePtr want = make_surface(320, 240);
        fill32(want.get(), BACKGROUND);
        SDL_Rect clip;
        // Taken from the target, so a test that sets a clip before calling check has it applied to
        // the expected picture as well.
        SDL_GetClipRect(target.get(), &clip);
        for (size_t i = 0; c.drawn && i < c.text.size(); i++) {
            // The cast makes bytes from 128 up negative whether or not plain char is signed: 0xC8
            // becomes -56.
            int code = (int8_t)c.text[i];
            if (code < 0) continue;  // high bytes leave a gap
            for (int dy = 0; dy < 8; dy++)
                for (int dx = 0; dx < 6; dx++) {
                    // The index i counts skipped bytes too, so a letter after a gap keeps its
                    // place.
                    int px = c.start + 6 * (int)i + dx, py = c.y + dy;
                    if (px < clip.x || px >= clip.x + clip.w || py < clip.y || py >= clip.y + clip.h)
                        continue;
                    set_raw32(want.get(), px, py, glyph_value(code, dx, dy));
                }
        }
        return pixels_of(want.get());
    }

    void check(const std::vector<PrintCase>& cases) {
        for (const PrintCase& c : cases) {
            SCOPED_TRACE(c.what);
            print(c);
            EXPECT_EQ(pixels_of(target.get()), expected(c));
        }
    }

    SurfacePtr sheet;
    SurfacePtr target;
};

TEST_F(FontPrint, AlignmentsPlaceTheStartColumn) {
    // Centred text starts 3 columns per character left of x, and right-aligned text 6: 160 - 15 =
    // 145 and 320 - 30 = 290 for five characters.
    check({
        {"left at 10", LEFT, 10, 20, "AZ-", 10, true},
        {"centred 5 chars at 160", CENTRED, 160, 96, "LEVEL", 145, true},
        {"centred odd width", CENTRED, 160, 0, "ABC", 151, true},
        {"right 5 chars at 320", RIGHT, 320, 0, "12:34", 290, true},
        {"every printable code", LEFT, 0, 100,
         " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, true},
        {"lower case", LEFT, 0, 120, "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", 0, true},
    });
}

TEST_F(FontPrint, RightAlignedTextEndsAtTheEdge) {
    print({"", RIGHT, 320, 0, "HELLO", 290, true});
    EXPECT_EQ(raw32(target.get(), 289, 0), BACKGROUND);
    EXPECT_EQ(raw32(target.get(), 290, 0), glyph_value('H', 0, 0));
    // The fifth letter starts at 290 + 24 = 314, so its sixth column is 319, the last on the
    // surface.
    EXPECT_EQ(raw32(target.get(), 319, 7), glyph_value('O', 5, 7));
}

TEST_F(FontPrint, TextIsCutAtTheSurfaceEdges) {
    check({
        {"left start inside, runs past the right edge", LEFT, 316, 30, "ABCD", 316, true},
        {"right alignment with a negative start", RIGHT, 3, 30, "ABC", -15, true},
        {"centred with a negative start", CENTRED, 0, 30, "ABCD", -12, true},
        {"top rows cut", LEFT, 40, -3, "TOP", 40, true},
        {"bottom rows cut", LEFT, 40, 236, "BOTTOM", 40, true},
    });
}

TEST_F(FontPrint, TextStartingAtOrPastTheRightEdgeIsSkippedWhole) {
    // The start column after alignment decides: 400 - 12 = 388 lies past the width of 320. A start
    // at 319 still shows one column of the first letter.
    check({
        {"start at the edge", LEFT, 320, 10, "A", 320, false},
        {"start past the edge", LEFT, 400, 10, "ABC", 400, false},
        {"right alignment whose start lies past the edge", RIGHT, 400, 10, "AB", 388, false},
        {"start one left of the edge still draws", LEFT, 319, 10, "AB", 319, true},
    });
}

TEST_F(FontPrint, NothingIsDrawnForEmptyTextOrRowsOffTheSurface) {
    // These cases keep drawn true, because the expected picture comes out empty by itself. Cut to
    // 16 bits, the far positions 65546 and -65534 would become 10 and 2, both on the surface.
    check({
        {"empty left", LEFT, 100, 100, "", 100, true},
        {"empty right", RIGHT, 100, 100, "", 100, true},
        {"empty centred", CENTRED, 100, 100, "", 100, true},
        {"y at the height", LEFT, 10, 240, "ABC", 10, true},
        {"y above", LEFT, 10, -8, "ABC", 10, true},
        // Far-off positions must not wrap round into the 16-bit rectangle.
        {"y far below", LEFT, 10, 65536 + 10, "ABC", 10, true},
        {"start far left", RIGHT, -65536 + 20, 10, "ABC", -65536 + 2, true},
    });
}

TEST_F(FontPrint, HighBytesLeaveAGapWithoutShifting) {
    // The literals are split because a hex escape takes every hex digit that follows, and B is
    // one.
    check({
        {"one high byte between letters", LEFT, 50, 50, "A\xC8" "B", 50, true},
        {"128 and 255", LEFT, 50, 60, "\x80X\xFF" "Y", 50, true},
        {"only high bytes", CENTRED, 160, 70, "\xE9\xE9", 154, true},
    });
    // The letter after the gap sits where it would after any character.
    print({"", LEFT, 50, 50, "A\xC8" "B", 50, true});
    EXPECT_EQ(raw32(target.get(), 56, 50), BACKGROUND);
    EXPECT_EQ(raw32(target.get(), 62, 50), glyph_value('B', 0, 0));
}

TEST_F(FontPrint, HonoursTheClipRectangleButTestsOnlyTheSurfaceWidth) {
    // Columns 100 to 149 stay open. The ten letters cover 90 to 149 and lose their first ten
    // columns; the text at 200 passes the width test but is clipped away entirely.
    SDL_Rect clip = {100, 0, 50, 240};
    SDL_SetClipRect(target.get(), &clip);
    check({
        {"text across the clip box", LEFT, 90, 10, "ABCDEFGHIJ", 90, true},
        {"start right of the clip but inside the surface", LEFT, 200, 10, "AB", 200, true},
    });
}

TEST(FontGlyph, CodesMapToSheetCellsWithTruncatingDivision) {
    struct Case {
        int code;
        // The cell starts at 1 + 7 * (code % 45) and 1 + 9 * (code / 45). 'A' is 65, which gives
        // column 20 and row 1, so 141 and 10.
        int x, y;
    } cases[] = {
        {' ', 1 + 7 * 32, 1},
        {'-', 1, 10},
        {'A', 1 + 7 * 20, 10},
        {'Z', 1, 19},
        {'~', 1 + 7 * 36, 19},
        // Signed bytes: -56 gives column -11 and row -1, wholly off the sheet.
        {200, 1 - 7 * 11, 1 - 9},
        {255, 1 - 7, 1},
        {128, 1 - 7 * 38, 1 - 9 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(font_glyph_x((char)c.code), c.x);
        EXPECT_EQ(font_glyph_y((char)c.code), c.y);
        if (c.code >= 128) {
            // The cell must end at or before column 0, so no sheet pixel is copied for such a
            // byte. The tightest case is 255, which is -1 as a signed byte and starts at -6.
            EXPECT_LE(font_glyph_x((char)c.code) + FONT_GLYPH_WIDTH, 0);
        }
    }
}

}  // namespace
