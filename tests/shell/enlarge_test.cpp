// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "shell/globals.h"
#include "shell/sdl2_window.h"
#include "shell/video.h"

namespace {

Uint32 pixel_at(SDL_Surface* s, int x, int y) { return ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x]; }

class EnlargeTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Every window pixel must come from the picture pixel it covers: no edge
// rows left unfilled and no uneven mapping at any factor, also where a row
// does not end on a group of four pixels.
TEST_P(EnlargeTest, EachPixelBecomesAnExactBlock) {
    const int scale = std::get<0>(GetParam()), width = std::get<1>(GetParam());
    SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 240, 32, 0, 0, 0, 0);
    SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, width * scale, 240 * scale, 32, 0, 0, 0, 0);
    ASSERT_TRUE(src && dst);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < width; x++)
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

INSTANTIATE_TEST_SUITE_P(Factors, EnlargeTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5), ::testing::Values(320, 317)));

}  // namespace

namespace {

// Full screen takes the largest whole factor that fits the desktop and
// centres the picture; a window is the picture times the scale factor.
TEST(VideoLayoutTest, WholeFactorsCentredOnTheDesktop) {
    struct Case {
        bool full;
        int scale, desk_w, desk_h;
        int width, height, factor, x, y;
    } cases[] = {
        {true, 1, 1280, 1024, 1280, 1024, 4, 0, 32},
        {true, 2, 1920, 1080, 1920, 1080, 4, 320, 60},  // SDL alone would scale by 4.5
        {true, 1, 2560, 1440, 2560, 1440, 6, 320, 0},
        {true, 3, 800, 600, 800, 600, 2, 80, 60},
        {true, 4, 640, 480, 640, 480, 2, 0, 0},
        {true, 1, 3840, 2160, 3840, 2160, 9, 480, 0},
        {true, 2, 0, 0, 320, 240, 1, 0, 0},      // desktop unknown
        {true, 2, 300, 200, 320, 240, 1, 0, 0},  // desktop smaller than the picture
        {false, 1, 1920, 1080, 320, 240, 1, 0, 0},
        {false, 3, 1920, 1080, 960, 720, 3, 0, 0},
        {false, 4, 0, 0, 1280, 960, 4, 0, 0},
    };
    for (const Case& c : cases) {
        VideoLayout l = video_layout(c.full, c.scale, c.desk_w, c.desk_h);
        std::string at =
            (c.full ? "full " : "window ") + std::to_string(c.desk_w) + "x" + std::to_string(c.desk_h);
        EXPECT_EQ(l.width, c.width) << at;
        EXPECT_EQ(l.height, c.height) << at;
        EXPECT_EQ(l.factor, c.factor) << at;
        EXPECT_EQ(l.x, c.x) << at;
        EXPECT_EQ(l.y, c.y) << at;
        // The picture always fits whole.
        EXPECT_LE(l.x + 320 * l.factor, l.width) << at;
        EXPECT_LE(l.y + 240 * l.factor, l.height) << at;
    }
}

// Enlarged at an offset, as in full screen: the blocks land there and the
// border around them is left untouched.
TEST(EnlargeTest, PlacedPictureLeavesTheBorderAlone) {
    SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, 1920, 1080, 32, 0, 0, 0, 0);
    ASSERT_TRUE(src && dst);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            ((Uint32*)((Uint8*)src->pixels + y * src->pitch))[x] = (Uint32)(1 + x + 320 * y);
    const Uint32 border = 0x123456;
    SDL_FillRect(dst, nullptr, border);
    VideoLayout l = video_layout(true, 1, 1920, 1080);
    enlarge_surface(src, dst, l.factor, l.x, l.y);
    int wrong = 0;
    for (int y = 0; y < dst->h; y++)
        for (int x = 0; x < dst->w; x++) {
            int px = x - l.x, py = y - l.y;
            bool inside = px >= 0 && py >= 0 && px < 320 * l.factor && py < 240 * l.factor;
            Uint32 want = inside ? pixel_at(src, px / l.factor, py / l.factor) : border;
            if (pixel_at(dst, x, y) != want) wrong++;
        }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

}  // namespace

namespace {

Uint32& pixel_ref(SDL_Surface* s, int x, int y) { return ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x]; }

// A pixel of the window as shown: its own pixels where the game writes them
// directly, SDL 1.2's window surface otherwise.
Uint32 shown_pixel(int x, int y) {
    WindowPixels win;
    if (video_writes_window_pixels() && window_pixels(win, 0xFF0000, 0xFF00, 0xFF))
        return ((Uint32*)((Uint8*)win.pixels + y * win.pitch))[x] & 0xFFFFFF;
    return pixel_at(window_surface, x, y);
}

// A band of rows is enlarged into the window and nothing else: the rows
// outside it keep what was shown before, even where the picture has changed.
// Both ways of showing it: straight into the window's pixels, and through SDL.
class VideoPresentTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) setenv("VEXORB_THROUGH_SDL", "1", 1);
    }
    void TearDown() override { unsetenv("VEXORB_THROUGH_SDL"); }
};

TEST_P(VideoPresentTest, ABandOfRowsReplacesOnlyItsBlocks) {
    const int saved_scale = scale_factor;
    scale_factor = 3;
    fullscreen = false;
    window_surface = video_init(false);
    ASSERT_NE(window_surface, nullptr);
    ASSERT_EQ(video_current_layout().factor, 3);
    EXPECT_EQ(video_writes_window_pixels(), !GetParam());
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) pixel_ref(picture, x, y) = (Uint32)(x * 31 + y * 977) & 0xFFFFFF;
    video_present(picture);
    SDL_Surface* before = SDL_ConvertSurface(picture, picture->format, SDL_SWSURFACE);
    for (int x = 0; x < 320; x++) {
        pixel_ref(picture, x, 0) ^= 0x10101;
        pixel_ref(picture, x, 50) ^= 0x10101;
        pixel_ref(picture, x, 60) ^= 0x20202;
        pixel_ref(picture, x, 239) ^= 0x30303;
    }
    video_present(picture, 50, 60);
    int wrong = 0;
    for (int y = 0; y < 720; y++)
        for (int x = 0; x < 960; x++) {
            SDL_Surface* from = y / 3 >= 50 && y / 3 <= 60 ? picture : before;
            wrong += shown_pixel(x, y) != pixel_at(from, x / 3, y / 3);
        }
    EXPECT_EQ(wrong, 0);
    // An empty band sends nothing.
    video_present(picture, 10, 9);
    EXPECT_EQ(shown_pixel(0, 0), pixel_at(before, 0, 0));
    SDL_FreeSurface(before);
    SDL_FreeSurface(picture);
    video_close();
    window_surface = nullptr;
    scale_factor = saved_scale;
}
INSTANTIATE_TEST_SUITE_P(Paths, VideoPresentTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "ThroughSdl" : "WindowPixels";
                         });

// Going full screen from a window moves it to the desktop's corner first
// (without a window manager a window grows from where it stands, leaving
// the picture off the screen); coming back, and after every change of the
// window's size, it stands centred on the desktop.
TEST(VideoModeTest, AWindowBackFromFullScreenOrResizedIsCentred) {
    const int saved_scale = scale_factor;
    scale_factor = 2;
    fullscreen = false;
    window_surface = video_init(false);
    ASSERT_NE(window_surface, nullptr);
    int x = -1, y = -1;
    if (!window_position(x, y)) {
        video_close();
        GTEST_SKIP() << "this SDL cannot tell where its window stands";
    }
    int desktop_w = 0, desktop_h = 0;
    video_desktop_size(desktop_w, desktop_h);
    ASSERT_GT(desktop_w, 640);
    EXPECT_EQ(x, (desktop_w - 640) / 2);
    EXPECT_EQ(y, (desktop_h - 480) / 2);
    ASSERT_TRUE(window_move(37, 41));

    ASSERT_FALSE(video_needs_restart(true));
    fullscreen = true;
    window_surface = video_change_mode(true);
    ASSERT_NE(window_surface, nullptr);
    EXPECT_TRUE(window_surface->flags & SDL_FULLSCREEN);
    ASSERT_TRUE(window_position(x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    fullscreen = false;
    window_surface = video_change_mode(false);
    ASSERT_NE(window_surface, nullptr);
    EXPECT_FALSE(window_surface->flags & SDL_FULLSCREEN);
    EXPECT_EQ(video_current_layout().width, 640);
    ASSERT_TRUE(window_position(x, y));
    EXPECT_EQ(x, (desktop_w - 640) / 2);
    EXPECT_EQ(y, (desktop_h - 480) / 2);

    // Alt+1 from a window moved aside: centred at its new size.
    ASSERT_TRUE(window_move(5, 7));
    scale_factor = 1;
    window_surface = video_change_mode(false);
    ASSERT_NE(window_surface, nullptr);
    ASSERT_TRUE(window_position(x, y));
    EXPECT_EQ(x, (desktop_w - 320) / 2);
    EXPECT_EQ(y, (desktop_h - 240) / 2);
    video_close();
    window_surface = nullptr;
    scale_factor = saved_scale;
}

TEST(VideoModeTest, FirstWindowFitsThreeQuartersOfTheDesktop) {
    struct Case {
        int w, h, factor;
    } cases[] = {{1280, 1024, 3}, {1920, 1080, 3}, {1024, 768, 2},  {1366, 768, 2}, {800, 600, 1},
                 {427, 320, 1},   {426, 320, 1},   {3840, 2160, 4}, {0, 0, 1},      {1280, 640, 2}};
    for (const Case& c : cases) EXPECT_EQ(first_window_factor(c.w, c.h), c.factor) << c.w << "x" << c.h;
}

}  // namespace
