// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures from disk are converted once into the draw format: whatever is
// blitted from the converted copy (plain, colour keyed, blended) must land
// on the picture exactly as the file's own 24-bit surface put it there, top
// byte included, for every tile of both sheets and the whole of the others.
#include "gfx/picture.h"

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "gfx/surface_fixture.h"

namespace {

// A backdrop of varied colours. Its top byte is 0, as on every picture the
// game draws on: a blit from the file's surface keeps the destination's top
// byte, one from the converted copy writes the copy's 0 there.
void fill_noise(SDL_Surface* s, uint32_t seed) {
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            seed = seed * 1103515245u + 12345u;
            set_raw32(s, x, y, (seed ^ (seed >> 13)) & 0xFFFFFF);
        }
}

struct BlitMode {
    const char* name;
    bool keyed;
    int alpha;  // -1: no SDL_SRCALPHA
};

// The ways the game blits loaded pictures. (A blend without the key would
// take SDL's rounded 32-bit shortcut and come out different: the game never
// blends a loaded picture without its key.)
const BlitMode MODES[] = {
    {"plain", false, -1},          {"keyed", true, -1},           {"keyed, alpha 0", true, 0},
    {"keyed, alpha 77", true, 77}, {"keyed, alpha 254", true, 254}, {"keyed, alpha 255", true, 255},
};

void apply_mode(SDL_Surface* s, const BlitMode& m) {
    SDL_SetColorKey(s, m.keyed ? SDL_SRCCOLORKEY : 0, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_SetAlpha(s, m.alpha < 0 ? 0 : SDL_SRCALPHA, (Uint8)(m.alpha < 0 ? 255 : m.alpha));
}

// Blits cells of cell x cell pixels (the whole picture when cell is 0) from
// the file's surface and from the converted one onto the same noise.
void expect_same_blits(const std::string& file, int cell) {
    const std::string path = std::string(VEXORB_GAME_DIR) + "/graphics/" + file;
    SurfacePtr loaded(IMG_Load(path.c_str()));
    SurfacePtr converted(picture_load(path.c_str()));
    ASSERT_TRUE(loaded && converted) << path;
    ASSERT_EQ(loaded->format->BitsPerPixel, 24) << "the file is no longer the 24-bit case this guards";
    ASSERT_TRUE(picture_in_draw_format(converted.get()));
    const int w = cell ? cell : loaded->w, h = cell ? cell : loaded->h;
    SurfacePtr before = make_surface(w, h), after = make_surface(w, h);
    for (const BlitMode& m : MODES) {
        apply_mode(loaded.get(), m);
        apply_mode(converted.get(), m);
        for (int y = 0; y + h <= loaded->h; y += h)
            for (int x = 0; x + w <= loaded->w; x += w) {
                fill_noise(before.get(), (uint32_t)(x * 7919 + y));
                fill_noise(after.get(), (uint32_t)(x * 7919 + y));
                SDL_Rect from = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
                SDL_Rect to1 = {0, 0, 0, 0}, to2 = {0, 0, 0, 0};
                SDL_BlitSurface(loaded.get(), &from, before.get(), &to1);
                SDL_BlitSurface(converted.get(), &from, after.get(), &to2);
                ASSERT_EQ(pixels_of(before.get()), pixels_of(after.get()))
                    << file << " at (" << x << ", " << y << "), " << m.name;
            }
    }
}

TEST(PictureConversion, EveryTileOfBothSheetsBlitsAsFromTheFile) {
    expect_same_blits("tiles.pcx", 16);
    expect_same_blits("tiles-mask.pcx", 16);
}

TEST(PictureConversion, TitleLogoAndFontBlitAsFromTheFile) {
    expect_same_blits("tittle.pcx", 0);
    expect_same_blits("zandorf.pcx", 0);
    expect_same_blits("font3.pcx", 0);
}

TEST(PictureConversion, KeepsColoursAndTheColourKeyOfOtherFormats) {
    struct Case {
        const char* name;
        int bits;
        Uint32 r, g, b;
    };
    const Case cases[] = {
        {"24-bit, red first", 24, 0xFF, 0xFF00, 0xFF0000},
        {"24-bit, blue first", 24, 0xFF0000, 0xFF00, 0xFF},
        {"32-bit, red low", 32, 0xFF, 0xFF00, 0xFF0000},
        {"8-bit palette", 8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 3, c.bits, c.r, c.g, c.b, 0);
        ASSERT_NE(s, nullptr) << c.name;
        if (c.bits == 8) {
            SDL_Color colours[256];
            for (int i = 0; i < 256; i++) colours[i] = {(Uint8)i, (Uint8)(255 - i), (Uint8)(i * 3), 0};
            SDL_SetColors(s, colours, 0, 256);
        }
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) {
                SDL_Rect px = {(Sint16)x, (Sint16)y, 1, 1};
                SDL_FillRect(s, &px, SDL_MapRGB(s->format, (Uint8)(x * 60), (Uint8)(y * 100), (Uint8)(x + y)));
            }
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 60, 100, 2));
        Uint8 er, eg, eb;  // the palette's nearest colour for the 8-bit case
        SDL_GetRGB(s->format->colorkey, s->format, &er, &eg, &eb);
        std::vector<SDL_Color> expected;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) {
                SDL_Color col;
                Uint32 v = 0;
                std::memcpy(&v, (Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel,
                            s->format->BytesPerPixel);
                SDL_GetRGB(v, s->format, &col.r, &col.g, &col.b);
                expected.push_back(col);
            }
        SurfacePtr out(picture_to_draw_format(s));
        ASSERT_TRUE(out && picture_in_draw_format(out.get())) << c.name;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) {
                const SDL_Color& e = expected[y * 5 + x];
                EXPECT_EQ(raw32(out.get(), x, y), (uint32_t)e.r << 16 | (uint32_t)e.g << 8 | e.b)
                    << c.name << " at " << x << "," << y;
            }
        EXPECT_TRUE(out->flags & SDL_SRCCOLORKEY) << c.name;
        Uint8 kr, kg, kb;
        SDL_GetRGB(out->format->colorkey, out->format, &kr, &kg, &kb);
        EXPECT_EQ((int)kr << 16 | kg << 8 | kb, (int)er << 16 | eg << 8 | eb) << c.name;
    }
}

TEST(PictureConversion, LeavesAlphaPicturesAndMissingFilesAlone) {
    SDL_Surface* alpha = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(picture_to_draw_format(alpha), alpha);
    SDL_FreeSurface(alpha);
    SDL_Surface* already = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    EXPECT_EQ(picture_to_draw_format(already), already);
    SDL_FreeSurface(already);
    EXPECT_EQ(picture_load("no/such/picture.pcx"), nullptr);
    EXPECT_EQ(picture_load_keyed("no/such/picture.pcx"), nullptr);
}

}  // namespace
