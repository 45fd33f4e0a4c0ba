#include <gtest/gtest.h>

#include "shell/frame_cache.h"

namespace {

class FrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
        ASSERT_NE(surface_, nullptr);
    }
    void TearDown() override { SDL_FreeSurface(surface_); }
    void poke(int x, int y, Uint32 v) {
        ((Uint32*)((Uint8*)surface_->pixels + y * surface_->pitch))[x] = v;
    }
    SDL_Surface* surface_ = nullptr;
    FrameCache cache_;
};

TEST_F(FrameCacheTest, ShowsTheFirstFrameThenOnlyChanges) {
    EXPECT_TRUE(cache_.needs_showing(surface_));
    EXPECT_FALSE(cache_.needs_showing(surface_));
    poke(319, 239, 0x00FFFFFF);  // the very last pixel
    EXPECT_TRUE(cache_.needs_showing(surface_));
    EXPECT_FALSE(cache_.needs_showing(surface_));
}

TEST_F(FrameCacheTest, InvalidatedCacheShowsTheSameFrameAgain) {
    EXPECT_TRUE(cache_.needs_showing(surface_));
    cache_.invalidate();
    EXPECT_TRUE(cache_.needs_showing(surface_));
}

TEST_F(FrameCacheTest, UnchangedFrameIsShownAgainAfterASecond) {
    EXPECT_TRUE(cache_.needs_showing(surface_));
    int shown_at = -1;
    for (int step = 1; step <= 2 * FrameCache::REFRESH_STEPS && shown_at < 0; step++)
        if (cache_.needs_showing(surface_)) shown_at = step;
    EXPECT_EQ(shown_at, FrameCache::REFRESH_STEPS + 1);
}

}  // namespace
