// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel access at every depth, outline frames and the colour-scaling fade.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "gfx/pixel.h"
#include "gfx/surface_fixture.h"

namespace {

// Checks single pixel writes and reads, frame drawing and the multiplying fade on small in-memory
// SDL surfaces. A test makes a surface, fills it with a known value, calls the drawing code, then
// compares raw memory or values read back with an expectation worked out beside the call. Surfaces
// are owned by a SurfacePtr and freed at the end of their scope. The expected byte orders hold for
// a little-endian machine, where the low byte of a pixel value sits at the lowest address.
constexpr uint32_t COLOUR = 0xA1B2C3D4;

// Covers pitch * h bytes, so the padding at the end of each row gets the filler too and a stray
// write there shows up in memory_of.
void fill_bytes(SDL_Surface* s, uint8_t v) { std::memset(s->pixels, v, (size_t)s->pitch * s->h); }

// Rows step by the pitch, not by the width: at 24 bits, 13 pixels take 39 bytes but SDL rounds the
// pitch up to 40, so (12, 5) starts at 5 * 40 + 12 * 3 = 236.
size_t offset_of(const SDL_Surface* s, int x, int y) {
    return (size_t)y * s->pitch + (size_t)x * s->format->BytesPerPixel;
}

// The four bytes of COLOUR differ from each other and from the filler, so a swapped, missing or
// extra byte shows at every depth.
TEST(PutPixel, StoresTheLowBytesOfTheColourAtEveryDepth) {
    struct Case {
        int bits;
        std::vector<uint8_t> bytes;  // what lands in memory, lowest address first
        uint32_t read_back;
    } cases[] = {
        {8, {0xD4}, 0xD4},
        {16, {0xD4, 0xC3}, 0xC3D4},
        {24, {0xD4, 0xC3, 0xB2}, 0xB2C3D4},
        {32, {0xD4, 0xC3, 0xB2, 0xA1}, 0xA1B2C3D4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // An odd width so the pitch is padded and rows must go by the pitch.
        SurfacePtr s = make_surface(13, 7, c.bits);
        ASSERT_NE(s, nullptr);
        fill_bytes(s.get(), 0x5A);
        // The expectation is the filled memory with only the target pixel's bytes patched in.
        // Comparing all of it also proves that neighbours and row padding were left alone.
        std::vector<uint8_t> want = memory_of(s.get());
        for (size_t i = 0; i < c.bytes.size(); i++) want[offset_of(s.get(), 12, 5) + i] = c.bytes[i];

        put_pixel(s.get(), 12, 5, COLOUR);
        EXPECT_EQ(memory_of(s.get()), want);
        EXPECT_EQ(get_pixel(s.get(), 12, 5), c.read_back);
        // A neighbour reads the untouched filler.
        uint32_t filler = 0x5A5A5A5Au >> (32 - 8 * c.bytes.size());
        // The shift keeps as many filler bytes as a pixel has: at 24 bits 0x5A5A5A5A >> 8 gives
        // 0x5A5A5A, at 8 bits >> 24 gives 0x5A.
        EXPECT_EQ(get_pixel(s.get(), 11, 5), filler);
    }
}

TEST(PutPixel, SkipsPixelsOutsideTheSurfaceOrTheClipRectangle) {
    for (int bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        SurfacePtr s = make_surface(10, 8, bits);
        fill_bytes(s.get(), 0x11);
        const std::vector<uint8_t> before = memory_of(s.get());
        // x = 10 and y = 8 are the first coordinates past the surface. Unchecked, (10, 0) would
        // land in the row's padding or in the next row, which the whole-memory comparison catches.
        for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {10, 0}, {0, -1}, {0, 8}, {-5, -5}, {10, 8}})
            put_pixel(s.get(), x, y, COLOUR);
        EXPECT_EQ(memory_of(s.get()), before);

        // This clip admits x 2 to 5 and y 3 to 4. The first four points below each miss it by one
        // pixel, one on each side.
        SDL_Rect clip = {2, 3, 4, 2};
        SDL_SetClipRect(s.get(), &clip);
        for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 3}, {6, 3}, {2, 2}, {2, 5}, {0, 0}})
            put_pixel(s.get(), x, y, COLOUR);
        EXPECT_EQ(memory_of(s.get()), before);
        // Opposite corners of the clip must still be drawn, which rules out a limit one pixel too
        // tight. (0, 0) lies outside the clip and still holds the filler, so it serves as the
        // unpainted reference.
        put_pixel(s.get(), 2, 3, COLOUR);
        put_pixel(s.get(), 5, 4, COLOUR);
        EXPECT_NE(get_pixel(s.get(), 2, 3), get_pixel(s.get(), 0, 0));
        EXPECT_NE(get_pixel(s.get(), 5, 4), get_pixel(s.get(), 0, 0));
    }
}

TEST(GetPixel, ReadsZeroOutsideTheSurfaceAndIgnoresTheClip) {
    SurfacePtr s = make_surface(10, 8);
    // The fill is not zero, so a read of 0 can only come from the out-of-range rule.
    fill32(s.get(), 0x01020304);
    SDL_Rect clip = {4, 4, 2, 2};
    SDL_SetClipRect(s.get(), &clip);
    EXPECT_EQ(get_pixel(s.get(), 0, 0), 0x01020304u);
    EXPECT_EQ(get_pixel(s.get(), 9, 7), 0x01020304u);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 0}, {0, -1}, {-1, 0}, {0, 8}})
        EXPECT_EQ(get_pixel(s.get(), x, y), 0u) << x << "," << y;
}

// A surface that claims to need locking still gets its pixels.
TEST(PutPixel, WorksOnASurfaceThatMustBeLocked) {
    SurfacePtr s = make_surface(4, 4);
    fill32(s.get(), 0);
    // SDL_MUSTLOCK looks at the surface's flags, so setting this bit by hand makes it true while
    // the pixels stay in ordinary memory.
    s->flags |= SDL_HWSURFACE;
    ASSERT_TRUE(SDL_MUSTLOCK(s.get()));
    put_pixel(s.get(), 1, 2, 0x00ABCDEF);
    // With w = h = 0 the frame is the single pixel (3, 0), so both drawing functions run on the
    // flagged surface.
    draw_rect_outline(s.get(), 3, 0, 0, 0, 0x00010101);
    EXPECT_EQ(get_pixel(s.get(), 1, 2), 0x00ABCDEFu);
    EXPECT_EQ(get_pixel(s.get(), 3, 0), 0x00010101u);
    s->flags &= ~SDL_HWSURFACE;
    EXPECT_EQ(raw32(s.get(), 1, 2), 0x00ABCDEFu);
}

// The frame from corner (x, y) to corner (x + w, y + h) inclusive, as the set
// of pixels that should be written.
std::set<std::pair<int, int>> frame_pixels(int x, int y, int w, int h, int sw, int sh, SDL_Rect clip) {
    // A brute-force model: it walks the whole box, ends included, and keeps border pixels that lie
    // in both the surface and the clip.
    std::set<std::pair<int, int>> out;
    for (int py = y; py <= y + h; py++)
        for (int px = x; px <= x + w; px++) {
            // When w is 0 both column tests name the same column, so every row counts as border
            // and the result is one line: h = 4 gives 5 pixels.
            bool border = px == x || px == x + w || py == y || py == y + h;
            bool inside = px >= 0 && px < sw && py >= 0 && py < sh && px >= clip.x && px < clip.x + clip.w &&
                          py >= clip.y && py < clip.y + clip.h;
            if (border && inside) out.insert({px, py});
        }
    return out;
}

TEST(DrawRectOutline, CoversTheFrameOfWPlusOneByHPlusOnePixels) {
    struct Case {
        const char* what;
        int x, y, w, h;
        SDL_Rect clip;
        // Counted by hand, which also checks frame_pixels. The plain box is 6 by 4: 2 * 6 + 2 * 4
        // - 4 = 16. Past the bottom right, 10 top pixels and 5 left ones share a corner: 14. In
        // the clipped case the top and bottom rows keep x 50 to 99 and the right column adds 98
        // more: 50 + 50 + 98 = 198.
        size_t count;  // pixels written, from the rules
    } cases[] = {
        {"plain box", 10, 20, 5, 3, {0, 0, 320, 240}, 16},
        {"w = 0 is a vertical line of h + 1", 7, 7, 0, 4, {0, 0, 320, 240}, 5},
        {"h = 0 is a horizontal line of w + 1", 7, 7, 4, 0, {0, 0, 320, 240}, 5},
        {"w = h = 0 is one pixel", 3, 4, 0, 0, {0, 0, 320, 240}, 1},
        // The replay browser's selection bar: only its top and bottom lines.
        {"x = -1, w = 321 on 320 pixels", -1, 42, 321, 10, {0, 0, 320, 240}, 640},
        {"past the bottom right", 310, 235, 20, 20, {0, 0, 320, 240}, 14},
        {"cut by the clip rectangle", 0, 0, 99, 99, {50, 0, 100, 240}, 198},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr s = make_surface(320, 240);
        fill32(s.get(), 0);
        SDL_Rect clip = c.clip;
        SDL_SetClipRect(s.get(), &clip);
        draw_rect_outline(s.get(), c.x, c.y, c.w, c.h, 0x00FFFFFF);
        // The scan covers the entire surface rather than the box, so pixels drawn outside the
        // frame or the clip end up in the set and fail the comparison.
        std::set<std::pair<int, int>> written;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                if (raw32(s.get(), x, y) != 0) {
                    EXPECT_EQ(raw32(s.get(), x, y), 0x00FFFFFFu);
                    written.insert({x, y});
                }
        EXPECT_EQ(written, frame_pixels(c.x, c.y, c.w, c.h, 320, 240, c.clip));
        EXPECT_EQ(written.size(), c.count);
    }
}

// Game surface byte order: blue byte 0, green 1, red 2, byte 3 spare.
uint32_t bgra(int r, int g, int b, int a) { return (uint32_t)a << 24 | (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b; }

TEST(SurfaceFade, ScalesEachBytePositionWithWrappingTables) {
    struct Case {
        const char* what;
        float r, g, b, a;
        // Products lose their fraction and keep the low byte: 255 * 0.5 = 127.5 gives 127, 33 * 31
        // / 32 = 31.97 gives 31, 200 * 2 = 400 gives 400 - 256 = 144, and 3 * -1 gives 253. A zero
        // byte 3 stays zero under -1.0.
        uint32_t before, after;
    } cases[] = {
        {"halving, byte 3 zero", 0.5f, 0.5f, 0.5f, -1.0f, bgra(255, 128, 1, 0), bgra(127, 64, 0, 0)},
        {"factor 2.0 wraps 200 to 144", 2.0f, 1.0f, 1.0f, 1.0f, bgra(200, 10, 20, 0), bgra(144, 10, 20, 0)},
        {"-1.0 on byte 3 gives 256 - i", 1.0f, 1.0f, 1.0f, -1.0f, bgra(1, 2, 3, 10), bgra(1, 2, 3, 246)},
        {"black start: factor 0", 0.0f, 0.0f, 0.0f, -1.0f, bgra(90, 180, 255, 0), bgra(0, 0, 0, 0)},
        {"each factor its own byte", 0.25f, 0.5f, 0.75f, 1.0f, bgra(100, 100, 100, 7), bgra(25, 50, 75, 7)},
        {"fade-in step 31 of 32", 31 / 32.0f, 31 / 32.0f, 31 / 32.0f, -1.0f, bgra(255, 64, 33, 0),
         bgra(247, 62, 31, 0)},
        {"negative colour factor", -1.0f, 1.0f, 1.0f, 1.0f, bgra(3, 0, 0, 0), bgra(253, 0, 0, 0)},
        // 255 * 16777218 lies past the int range; it still wraps to its low byte.
        {"a factor beyond any caller", 16777218.0f, 1.0f, 1.0f, 1.0f, bgra(255, 0, 0, 0), bgra(254, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr s = make_surface(4, 3);
        fill32(s.get(), c.before);
        // The last case also needs the product held in more than float precision. 255 * 16777218
        // is 4278190590, or 0xFF0001FE, with low byte 254; floats of that size are 256 apart, so
        // rounding to one would give 0xFF000200 and low byte 0.
        surface_fade(s.get(), c.r, c.g, c.b, c.a, nullptr);
        for (uint32_t p : pixels_of(s.get())) EXPECT_EQ(p, c.after);
    }
}

// The bytes are scaled by position, whatever masks the surface declares.
TEST(SurfaceFade, GoesByBytePositionNotByColourMasks) {
    SurfacePtr s(SDL_CreateRGBSurface(0, 2, 2, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0));
    // These masks put red in byte 0, yet the red factor must halve byte 2: 0xC8 becomes 0x64.
    // Going by the masks would turn 0x32 into 0x19 instead.
    fill32(s.get(), 0x00C86432);
    surface_fade(s.get(), 0.5f, 1.0f, 1.0f, 1.0f, nullptr);
    EXPECT_EQ(raw32(s.get(), 1, 1), 0x00646432u);
}

// Halves a grey of 200 inside rect, so a changed pixel has colour bytes of 100 and an untouched
// one keeps 200.
std::vector<uint32_t> faded_area(const SDL_Rect& rect, int w, int h) {
    SurfacePtr s = make_surface(w, h);
    fill32(s.get(), bgra(200, 200, 200, 0));
    surface_fade(s.get(), 0.5f, 0.5f, 0.5f, -1.0f, &rect);
    return pixels_of(s.get());
}

TEST(SurfaceFade, CutsTheRectangleToTheSurfaceOnAllSides) {
    struct Case {
        const char* what;
        SDL_Rect rect;
        // Cutting a negative corner must shrink the size as well: {-3, -2, 5, 4} spans x -3 to 1
        // and y -2 to 1, so only 2 by 2 pixels change. Equal start and end mean that nothing
        // changes.
        int x0, y0, x1, y1;  // the pixels that change, end exclusive
    } cases[] = {
        {"inside", {2, 1, 3, 2}, 2, 1, 5, 3},
        {"past the right and bottom", {6, 4, 50, 50}, 6, 4, 10, 6},
        {"negative corner", {-3, -2, 5, 4}, 0, 0, 2, 2},
        {"wholly left of the surface", {-20, 0, 10, 6}, 0, 0, 0, 0},
        {"empty", {3, 3, 0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> got = faded_area(c.rect, 10, 6);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 10; x++) {
                bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                EXPECT_EQ(got[(size_t)y * 10 + x], in ? bgra(100, 100, 100, 0) : bgra(200, 200, 200, 0))
                    << x << "," << y;
            }
    }
}

TEST(SurfaceFade, KeepsThePaddingOfRowsUntouched) {
    // Rows of 3 pixels with 8 spare bytes each.
    std::vector<uint8_t> memory(4 * (3 * 4 + 8), 0x77);
    // SDL only borrows this buffer. The vector is declared first and so destroyed last, which
    // keeps the pixels valid for the surface's whole life.
    SurfacePtr s(SDL_CreateRGBSurfaceFrom(memory.data(), 3, 4, 32, 3 * 4 + 8, 0, 0, 0, 0));
    ASSERT_NE(s, nullptr);
    surface_fade(s.get(), 0.0f, 0.0f, 0.0f, -1.0f, nullptr);
    // Each 20-byte row has 12 pixel bytes and 8 spare ones. Factor 0 clears the colours, while
    // byte 3 goes from 0x77 (119) to 256 - 119 = 137, which is 0x89.
    for (int y = 0; y < 4; y++)
        for (int i = 0; i < 20; i++) EXPECT_EQ(memory[(size_t)y * 20 + i], i < 12 ? (i % 4 == 3 ? 0x89 : 0) : 0x77);
}

TEST(SurfaceFade, LeavesSurfacesOfOtherDepthsAlone) {
    for (int bits : {8, 16, 24}) {
        SCOPED_TRACE(bits);
        SurfacePtr s = make_surface(5, 5, bits);
        // 0xC8 is 200, which halving would visibly change, so equal memory means that no fade took
        // place.
        fill_bytes(s.get(), 0xC8);
        const std::vector<uint8_t> before = memory_of(s.get());
        surface_fade(s.get(), 0.5f, 0.5f, 0.5f, -1.0f, nullptr);
        EXPECT_EQ(memory_of(s.get()), before);
    }
}

// A hardware surface goes through a software copy; the result is the same.
TEST(SurfaceFade, HardwareSurfacesFadeThroughACopyAlike) {
    SurfacePtr soft = make_surface(6, 5);
    SurfacePtr hard = make_surface(6, 5);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 6; x++) {
            // Every component stays within 0 to 255 (the largest are 40 * 5 and 50 * 4, and blue
            // never drops below 235), so none spills into its neighbour's byte.
            set_raw32(soft.get(), x, y, bgra(40 * x, 50 * y, 255 - x * y, x));
            set_raw32(hard.get(), x, y, bgra(40 * x, 50 * y, 255 - x * y, x));
        }
    SDL_Rect rect = {1, 1, 3, 3};
    hard->flags |= SDL_HWSURFACE;
    surface_fade(hard.get(), 0.5f, 2.0f, 0.75f, -1.0f, &rect);
    hard->flags &= ~SDL_HWSURFACE;
    surface_fade(soft.get(), 0.5f, 2.0f, 0.75f, -1.0f, &rect);
    EXPECT_EQ(pixels_of(hard.get()), pixels_of(soft.get()));
    // Guards against both surfaces matching merely because neither was faded. (2, 2) lies inside
    // the rectangle and its red, for one, must go from 80 to 40.
    EXPECT_NE(raw32(soft.get(), 2, 2), bgra(80, 100, 251, 2));
}

}  // namespace
