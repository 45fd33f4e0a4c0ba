// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG writer: compressed pictures that SDL_image reads back pixel for
// pixel.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/png_write.h"
#include "sheets.h"
#include "support/disk_full.h"

using namespace sheet_check;

namespace {

RgbImage pattern(int w, int h) {
    RgbImage img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) img.set(x, y, (uint8_t)(x * 7 + y), (uint8_t)(y * 13), (uint8_t)((x ^ y) * 5));
    return img;
}

void expect_reads_back(const RgbImage& img) {
    char path[] = "/tmp/vexorb-png-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(png_write(path, img));
    SDL_Surface* s = IMG_Load(path);
    std::remove(path);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, img.width);
    EXPECT_EQ(s->h, img.height);
    int wrong = 0;
    for (int y = 0; y < img.height && y < s->h; y++)
        for (int x = 0; x < img.width && x < s->w; x++) {
            Pixel p = pixel_at(s, x, y);
            const uint8_t* q = img.at(x, y);
            wrong += p.r != q[0] || p.g != q[1] || p.b != q[2];
        }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(s);
}

}  // namespace

TEST(PngWrite, PicturesReadBackExactly) {
    expect_reads_back(pattern(1, 1));
    expect_reads_back(pattern(7, 5));      // odd sizes
    expect_reads_back(pattern(300, 120));  // more than one stored block
}

TEST(PngWrite, PicturesAreCompressed) {
    // A screenshot is mostly flat colour: it must not be stored raw.
    RgbImage flat(640, 480);
    for (int y = 100; y < 200; y++)
        for (int x = 0; x < 640; x++) flat.set(x, y, 200, 100, 48);
    std::vector<uint8_t> png = png_encode(flat);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_LT(png.size(), 640u * 480u * 3u / 50u);
    expect_reads_back(flat);
}

// Byte 25 of a PNG is the colour type of its header: 2 RGB, 3 palette.
TEST(PngWrite, PicturesOfAtMost256ColoursGetAPalette) {
    RgbImage few(64, 48), many(64, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) {
            int n = (x + y * 64) % 256;  // exactly 256 colours
            few.set(x, y, (uint8_t)n, (uint8_t)(255 - n), (uint8_t)(n / 2));
            int m = (x + y * 64) % 257;  // one colour too many
            many.set(x, y, (uint8_t)(m % 256), (uint8_t)(m / 256 * 100), 7);
        }
    std::vector<uint8_t> small = png_encode(few), large = png_encode(many);
    ASSERT_GT(small.size(), 25u);
    ASSERT_GT(large.size(), 25u);
    EXPECT_EQ(small[25], 3);
    EXPECT_EQ(large[25], 2);
    expect_reads_back(few);
    expect_reads_back(many);
    // Two, four and sixteen colours pack 8, 4 and 2 pixels into a byte (byte
    // 24 is the bit depth); odd widths end their rows mid-byte.
    for (int colours : {2, 3, 4, 5, 16, 17}) {
        RgbImage img(13, 5);
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 13; x++) img.set(x, y, (uint8_t)((x + y) % colours * 15), 0, 99);
        std::vector<uint8_t> png = png_encode(img);
        ASSERT_GT(png.size(), 25u);
        EXPECT_EQ(png[24], colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8) << colours;
        expect_reads_back(img);
    }
}

TEST(PngWrite, RefusesEmptyPicturesAndUnwritablePaths) {
    EXPECT_TRUE(png_encode(RgbImage()).empty());
    EXPECT_FALSE(png_write("/tmp/vexorb-empty.png", RgbImage()));
    EXPECT_FALSE(png_write("/nonexistent-folder/x.png", pattern(2, 2)));
    // A failed write leaves the picture that was there.
    char path[] = "/tmp/vexorb-png-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(png_write(path, pattern(3, 3)));
    {
        ScopedDiskFull full;
        EXPECT_FALSE(png_write(path, pattern(40, 40)));
    }
    SDL_Surface* kept = IMG_Load(path);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->w, 3);
    SDL_FreeSurface(kept);
    std::remove(path);
}
