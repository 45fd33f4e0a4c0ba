// SPDX-License-Identifier: GPL-3.0-or-later
// F11's screenshots: the frame enlarged by the current factor, in a PNG under
// the first free name, never over an existing file.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/screenshot.h"
#include "support/temp_dir.h"

namespace {

// Each test runs with a fresh temporary folder as its working directory, so the relative
// screenshots paths land inside it. SetUp builds one 320x240 frame, shot() saves it and keeps the
// stderr text in err, and the tests compare the returned path, the files on disk and that text.
class ScreenshotTest : public ::testing::Test {
protected:
    TempDir dir;
    // Must stay declared after dir: members are destroyed in reverse order, so the old working
    // directory is restored before the folder is removed.
    ScopedChdir inside{dir.path()};
    SDL_Surface* frame = nullptr;

    void SetUp() override {
        frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
        // Red is the column, green the row and blue their XOR, each cut to 8 bits (column 300
        // gives red 44), so adjacent pixels differ and a shifted copy shows.
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                ((Uint32*)((Uint8*)frame->pixels + y * frame->pitch))[x] =
                    SDL_MapRGB(frame->format, (Uint8)x, (Uint8)y, (Uint8)(x ^ y));
    }
    void TearDown() override { SDL_FreeSurface(frame); }

    std::string shot(int factor) {
        testing::internal::CaptureStderr();
        std::string path = screenshot_take(frame, factor);
        err = testing::internal::GetCapturedStderr();
        return path;
    }
    std::string err;
};

TEST_F(ScreenshotTest, WritesTheFrameEnlargedPixelForPixel) {
    ASSERT_EQ(shot(3), "screenshots/shot0000.png") << err;
    SDL_Surface* png = IMG_Load("screenshots/shot0000.png");
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, 960);
    ASSERT_EQ(png->h, 720);
    int wrong = 0;
    for (int y = 0; y < 720; y++)
        for (int x = 0; x < 960; x++) {
            // Zeroed first because a 24-bit pixel fills only three of the four bytes.
            Uint32 v = 0;
            std::memcpy(&v, (Uint8*)png->pixels + y * png->pitch + x * png->format->BytesPerPixel,
                        png->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(v, png->format, &r, &g, &b);
            // Integer division leads each 3x3 block back to its source pixel: columns 0 to 2 give
            // 0, column 959 gives 319.
            wrong += r != (Uint8)(x / 3) || g != (Uint8)(y / 3) || b != (Uint8)((x / 3) ^ (y / 3));
        }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(png);
}

TEST_F(ScreenshotTest, TakesTheNextFreeNameAndNeverReplacesAFile) {
    mkdir("screenshots", 0755);
    write_text_file("screenshots/shot0000.png", "mine");
    write_text_file("screenshots/shot0002.png", "also mine");
    EXPECT_EQ(shot(1), "screenshots/shot0001.png");
    EXPECT_EQ(shot(1), "screenshots/shot0003.png");
    EXPECT_EQ(read_text_file("screenshots/shot0000.png"), "mine");
    EXPECT_EQ(read_text_file("screenshots/shot0002.png"), "also mine");
    EXPECT_EQ(err, "");
}

TEST_F(ScreenshotTest, FolderThatIsAFileOrReadOnlyGivesOneLine) {
    write_text_file("screenshots", "a file");
    EXPECT_EQ(shot(2), "");
    EXPECT_NE(err.find("screenshots"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(read_text_file("screenshots"), "a file");

    // Root ignores the permission bits; the skip leaves the test here, after the first half has
    // run.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::remove("screenshots");
    mkdir("screenshots", 0555);
    EXPECT_EQ(shot(2), "");
    EXPECT_NE(err.find("shot0000.png"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    chmod("screenshots", 0755);
}

}  // namespace
