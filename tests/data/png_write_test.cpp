// The project's own PNG writer: standard check values, and pictures that
// SDL_image reads back pixel for pixel.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "gfx/png_write.h"
#include "sheets.h"

using namespace sheet_check;

TEST(PngWrite, ChecksumsMatchTheirPublishedCheckValues) {
    const char* digits = "123456789";
    EXPECT_EQ(png_crc32((const uint8_t*)digits, 9), 0xCBF43926U);
    EXPECT_EQ(zlib_adler32((const uint8_t*)"Wikipedia", 9), 0x11E60398U);
    // running checks continue where the last call stopped
    uint32_t part = png_crc32((const uint8_t*)digits, 4);
    EXPECT_EQ(png_crc32((const uint8_t*)digits + 4, 5, part), 0xCBF43926U);
    uint32_t a = zlib_adler32((const uint8_t*)"Wiki", 4);
    EXPECT_EQ(zlib_adler32((const uint8_t*)"pedia", 5, a), 0x11E60398U);
    EXPECT_EQ(zlib_adler32(nullptr, 0), 1U);
}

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

TEST(PngWrite, StoredBlocksAreAtMost65535Bytes) {
    RgbImage img = pattern(200, 120);  // 72120 bytes of scanlines: two blocks
    std::vector<uint8_t> png = png_encode(img);
    ASSERT_GT(png.size(), 72120u);
    // IHDR ends at byte 33; IDAT data starts 8 bytes later, after the zlib header
    ASSERT_EQ(std::memcmp(&png[37], "IDAT", 4), 0);
    size_t p = 41 + 2;
    EXPECT_EQ(png[p], 0);  // first block, not last
    EXPECT_EQ(png[p + 1] | (png[p + 2] << 8), 65535);
    EXPECT_EQ((png[p + 3] | (png[p + 4] << 8)) ^ 0xFFFF, 65535);
    p += 5 + 65535;
    EXPECT_EQ(png[p], 1);  // last block
    EXPECT_EQ(png[p + 1] | (png[p + 2] << 8), 72120 - 65535);
}

TEST(PngWrite, RefusesEmptyPicturesAndUnwritablePaths) {
    EXPECT_TRUE(png_encode(RgbImage()).empty());
    EXPECT_FALSE(png_write("/tmp/vexorb-empty.png", RgbImage()));
    EXPECT_FALSE(png_write("/nonexistent-folder/x.png", pattern(2, 2)));
}
