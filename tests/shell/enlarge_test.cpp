#include <gtest/gtest.h>

#include "shell/video.h"

namespace {

Uint32 pixel_at(SDL_Surface* s, int x, int y) {
    return ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x];
}

class EnlargeTest : public ::testing::TestWithParam<int> {};

// Every window pixel must come from the picture pixel it covers: no edge
// rows left unfilled and no uneven mapping at any factor.
TEST_P(EnlargeTest, EachPixelBecomesAnExactBlock) {
    const int scale = GetParam();
    SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, 320 * scale, 240 * scale, 32, 0, 0, 0, 0);
    ASSERT_TRUE(src && dst);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            ((Uint32*)((Uint8*)src->pixels + y * src->pitch))[x] = (Uint32)(x * 7919 + y * 104729) & 0xFFFFFF;
    SDL_FillRect(dst, nullptr, 0xABCDEF);
    enlarge_surface(src, dst, scale);
    int wrong = 0;
    for (int y = 0; y < dst->h; y++)
        for (int x = 0; x < dst->w; x++)
            if (pixel_at(dst, x, y) != pixel_at(src, x / scale, y / scale)) wrong++;
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

INSTANTIATE_TEST_SUITE_P(Factors, EnlargeTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
