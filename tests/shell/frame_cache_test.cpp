// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// A picture said to be untouched is not compared (a change slipped in is not
// seen) until the second is up; after an invalidate it is shown at once.
TEST_F(FrameCacheTest, UntouchedPictureIsOnlyShownAgainAfterASecond) {
    EXPECT_TRUE(cache_.needs_showing(surface_));
    poke(10, 10, 0x00123456);
    int shown_at = -1;
    for (int step = 1; step <= 2 * FrameCache::REFRESH_STEPS && shown_at < 0; step++)
        if (cache_.needs_showing_untouched(surface_)) shown_at = step;
    EXPECT_EQ(shown_at, FrameCache::REFRESH_STEPS + 1);
    EXPECT_EQ(cache_.first_row(), 0);
    EXPECT_EQ(cache_.last_row(), 239);
    cache_.invalidate();
    EXPECT_TRUE(cache_.needs_showing_untouched(surface_));
}

// The band sent is exactly the rows from the first to the last change; a
// picture shown whole (the first, after invalidate, the refresh) is all rows.
TEST_F(FrameCacheTest, ChangedRowsAreTheBandToSend) {
    auto band = [&] { return std::make_pair(cache_.first_row(), cache_.last_row()); };
    ASSERT_TRUE(cache_.needs_showing(surface_));
    EXPECT_EQ(band(), std::make_pair(0, 239));
    struct Case {
        std::vector<int> rows;
        int first, last;
    } cases[] = {{{17}, 17, 17}, {{0}, 0, 0}, {{239}, 239, 239}, {{5, 120, 7}, 5, 120}, {{0, 239}, 0, 239}};
    Uint32 value = 1;
    for (const Case& c : cases) {
        for (int y : c.rows) poke(300, y, value);
        value++;
        ASSERT_TRUE(cache_.needs_showing(surface_));
        EXPECT_EQ(band(), std::make_pair(c.first, c.last)) << "first change at row " << c.rows[0];
        EXPECT_FALSE(cache_.needs_showing(surface_));
    }
    // What was sent is what is remembered: undoing one change shows it again.
    poke(300, 120, 0);
    ASSERT_TRUE(cache_.needs_showing(surface_));
    EXPECT_EQ(band(), std::make_pair(120, 120));
    cache_.invalidate();
    ASSERT_TRUE(cache_.needs_showing(surface_));
    EXPECT_EQ(band(), std::make_pair(0, 239));
    for (int step = 0; step < FrameCache::REFRESH_STEPS; step++) ASSERT_FALSE(cache_.needs_showing(surface_));
    ASSERT_TRUE(cache_.needs_showing(surface_));
    EXPECT_EQ(band(), std::make_pair(0, 239));
}

}  // namespace
