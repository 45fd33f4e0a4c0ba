// SPDX-License-Identifier: GPL-3.0-or-later
// picture_blit must write exactly what SDL_UpperBlit writes: the same pixels
// (top byte included), clipped the same way, for every mode the game uses.
#include "gfx/blit.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/surface_fixture.h"

namespace {

// Draws one source onto two copies of the same destination, once with picture_blit and once with
// SDL_UpperBlit, and requires equal pixels. The tests vary colour key, alpha, rectangles and clip,
// then sweep the channel values, then turn to pixel formats other than the one made here. Noise
// comes from fixed seeds, so a failure repeats. Key and alpha are state of the source surface and
// the clip is state of the destination, so they must be set before the blit.
SurfacePtr draw_format(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0));
}

void noise(SDL_Surface* s, uint32_t seed, uint32_t mask) {
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            seed = seed * 1103515245u + 12345u;
            // The high bits are folded down because the low bits of such a generator repeat after
            // short periods.
            uint32_t v = (seed ^ (seed >> 15)) & mask;
            // Clears the colour on every fifth diagonal, (0,0), (4,1), (3,2) and so on, but keeps
            // the top byte: under the wider mask some of these pixels are black without being 0.
            if ((x + y) % 5 == 0) v &= 0xFF000000;  // some keyed-out black
            set_raw32(s, x, y, v);
        }
}

SurfacePtr copy_of(const SDL_Surface* s) {
    SurfacePtr c = draw_format(s->w, s->h);
    // Copied row by row because the two pitches need not be equal. A raw copy also keeps the top
    // byte. The surface must be 32-bit.
    for (int y = 0; y < s->h; y++) std::memcpy((Uint8*)c->pixels + y * c->pitch, (Uint8*)s->pixels + y * s->pitch, s->w * 4);
    return c;
}

// Blits src onto two copies of dst, once each way, and compares.
void expect_like_sdl(SDL_Surface* src, const SDL_Rect* from, const SDL_Surface* dst, const SDL_Rect* to,
                     const SDL_Rect* clip, const std::string& what) {
    SurfacePtr mine = copy_of(dst), theirs = copy_of(dst);
    SDL_SetClipRect(mine.get(), clip);
    SDL_SetClipRect(theirs.get(), clip);
    // SDL_UpperBlit writes the clipped result back into its destination rectangle, so it works on
    // copies and the caller's rectangles stay good for the next case.
    SDL_Rect from1, from2, to2;
    SDL_Rect* f1 = from ? &(from1 = *from) : nullptr;
    SDL_Rect* f2 = from ? &(from2 = *from) : nullptr;
    picture_blit(src, f1, mine.get(), to);
    SDL_UpperBlit(src, f2, theirs.get(), to ? &(to2 = *to) : nullptr);
    // A fatal assertion in a helper returns from the helper only, so the caller's loops go on to
    // the remaining cases.
    ASSERT_EQ(pixels_of(mine.get()), pixels_of(theirs.get())) << what;
}

struct Mode {
    const char* name;
    bool keyed;
    int alpha;  // -1: no SDL_SRCALPHA
};

// The same surface is used for one mode after another, so both calls are made even to switch
// something off; otherwise the key or alpha of the previous mode would remain.
void set_mode(SDL_Surface* s, const Mode& m) {
    SDL_SetColorKey(s, m.keyed ? SDL_SRCCOLORKEY : 0, 0);
    SDL_SetAlpha(s, m.alpha < 0 ? 0 : SDL_SRCALPHA, (Uint8)(m.alpha < 0 ? 255 : m.alpha));
}

TEST(PictureBlit, EveryModeAndEveryClipAsSdl) {
    const Mode modes[] = {{"copy", false, -1},         {"keyed", true, -1},        {"keyed alpha 255", true, 255},
                          {"keyed alpha 0", true, 0},  {"keyed alpha 1", true, 1}, {"keyed alpha 131", true, 131},
                          {"keyed alpha 254", true, 254}, {"alpha 90 unkeyed (SDL's)", false, 90}};
    struct Place {
        const char* name;
        SDL_Rect from;
        bool whole;  // src rect null
        // Only x and y count: SDL takes the size of a blit from the source rectangle.
        SDL_Rect to;
        bool clipped;
        SDL_Rect clip;
    };
    // Clipping at the source's top left also moves the destination. From (-4,-6) with 16 by 16
    // pixels, 12 by 10 remain, and they land at (2+4, 3+6) = (6,9).
    const Place places[] = {
        {"inside", {3, 2, 16, 16}, false, {10, 7, 0, 0}, false, {}},
        {"whole source at a corner", {}, true, {-5, -9, 0, 0}, false, {}},
        {"source rectangle off the source's top left", {-4, -6, 16, 16}, false, {2, 3, 0, 0}, false, {}},
        {"source rectangle past the source's far edges", {20, 12, 16, 16}, false, {0, 0, 0, 0}, false, {}},
        {"off the right and bottom", {0, 0, 16, 16}, false, {30, 20, 0, 0}, false, {}},
        {"wholly outside", {0, 0, 16, 16}, false, {-40, 5, 0, 0}, false, {}},
        {"into a clip rectangle", {0, 0, 24, 18}, false, {4, 3, 0, 0}, true, {9, 6, 11, 7}},
        {"door half cut", {5, 0, 11, 16}, false, {12, 1, 0, 0}, true, {0, 0, 40, 30}},
    };
    SurfacePtr src = draw_format(24, 18);
    SurfacePtr dst = draw_format(40, 30);
    // The top byte is 0 on every picture the game makes; set, it shows
    // what SDL does with it (a black pixel with it set is no key colour).
    for (uint32_t top : {0x00FFFFFFu, 0xFFFFFFFFu}) {
        noise(src.get(), 7, top);
        noise(dst.get(), 99, top);
        for (const Mode& m : modes) {
            set_mode(src.get(), m);
            for (const Place& p : places)
                expect_like_sdl(src.get(), p.whole ? nullptr : &p.from, dst.get(), &p.to, p.clipped ? &p.clip : nullptr,
                                std::string(m.name) + ", " + p.name + (top >> 24 ? ", top byte set" : ""));
        }
    }
}

// Every source and destination channel value at every alpha.
TEST(PictureBlit, BlendsEveryValueAsSdl) {
    SurfacePtr src = draw_format(256, 256), dst = draw_format(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            // The source varies by column and the destination by row, so each channel meets all
            // 256 by 256 pairs of values. The factors 7 and 13 are odd, so modulo 256 they only
            // reorder the values and miss none.
            set_raw32(src.get(), x, y, (uint32_t)x << 16 | (uint32_t)(255 - x) << 8 | (uint32_t)((x * 7) & 255));
            set_raw32(dst.get(), x, y, (uint32_t)y << 16 | (uint32_t)((y * 13) & 255) << 8 | (uint32_t)(255 - y));
        }
    // Where red is 0x12, green is 255 - 18 = 0xED and not 0x34, so nothing is keyed out and every
    // pixel is blended.
    SDL_SetColorKey(src.get(), SDL_SRCCOLORKEY, 0x123456);  // a key no pixel has
    for (int a = 0; a < 256; a++) {
        SDL_SetAlpha(src.get(), SDL_SRCALPHA, (Uint8)a);
        expect_like_sdl(src.get(), nullptr, dst.get(), nullptr, nullptr, "alpha " + std::to_string(a));
    }
}

TEST(PictureBlit, OtherFormatsAreLeftToSdl) {
    SurfacePtr src24(SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 24, 0xFF, 0xFF00, 0xFF0000, 0));
    SurfacePtr src = draw_format(8, 8);
    noise(src.get(), 5, 0xFFFFFF);
    // This blit converts the 32-bit noise into the 24-bit layout; the key is set only afterwards,
    // on the surface that serves as the source under test.
    SDL_BlitSurface(src.get(), nullptr, src24.get(), nullptr);
    SDL_SetColorKey(src24.get(), SDL_SRCCOLORKEY, 0);
    SurfacePtr dst = draw_format(12, 12);
    noise(dst.get(), 3, 0xFFFFFFFF);
    SDL_Rect at = {2, 2, 0, 0};
    expect_like_sdl(src24.get(), nullptr, dst.get(), &at, nullptr, "24-bit source");
    SurfacePtr dst_bgr(SDL_CreateRGBSurface(SDL_SWSURFACE, 12, 12, 32, 0xFF, 0xFF00, 0xFF0000, 0));
    SDL_FillRect(dst_bgr.get(), nullptr, 0x0A0B0C);
    // copy_of would build its copy in the layout of draw_format. Converting the surface to its own
    // format keeps the swapped masks.
    SurfacePtr mine(SDL_ConvertSurface(dst_bgr.get(), dst_bgr->format, SDL_SWSURFACE));
    SDL_Rect at1 = at, at2 = at;
    picture_blit(src.get(), nullptr, mine.get(), &at1);
    SDL_UpperBlit(src.get(), nullptr, dst_bgr.get(), &at2);
    EXPECT_EQ(pixels_of(mine.get()), pixels_of(dst_bgr.get())) << "red and blue swapped destination";
}

}  // namespace
