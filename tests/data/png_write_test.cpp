// The PNG writer: compressed pictures that SDL_image reads back pixel for
// pixel.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "gfx/png_write.h"
#include "sheets.h"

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

TEST(PngWrite, RefusesEmptyPicturesAndUnwritablePaths) {
    EXPECT_TRUE(png_encode(RgbImage()).empty());
    EXPECT_FALSE(png_write("/tmp/vexorb-empty.png", RgbImage()));
    EXPECT_FALSE(png_write("/nonexistent-folder/x.png", pattern(2, 2)));
}
