// SPDX-License-Identifier: GPL-3.0-or-later
// The catch hint: drawn only, a ring that fills one dot per step of holding,
// brackets that tell in from out, a ring that spreads at the catch, and
// nothing of it in the play state or the random draws.
#include <gtest/gtest.h>

#include <vector>

#include "play/play_fixture.h"
#include "util/cosmetic_random.h"

using namespace play_fixture;

namespace {

constexpr Rgb LIT = {110, 255, 140};
constexpr Rgb UNLIT = {70, 80, 90};
constexpr Rgb BOX_IN = {90, 240, 110};
constexpr Rgb BOX_OUT = {250, 170, 40};

// Sky over a floor with the ball stand in the middle of the view.
MapText stand_map() {
    MapText m;
    m.rows.assign(14, std::string(20, '.'));
    m.rows[12] = std::string(20, '#');
    m.rows[13] = std::string(20, '#');
    m.rows[11][10] = 'B';
    return m;
}

struct Hint : ::testing::Test {
    World world;
    SDL_Surface* view = nullptr;
    void SetUp() override {
        world.add_map("stand.map", stand_map());
        view = make_view();
    }
    void TearDown() override { SDL_FreeSurface(view); }

    std::unique_ptr<Game> bright_game(bool hint) {
        auto g = world.game("stand.map", 10, 1);
        g->fade = 1.0f;
        g->fade_mode = 0;
        g->star_count = 0;
        g->catch_hint = hint;
        g->camera_y = g->map_height_px() - 240;  // the ball in view from the first frame
        return g;
    }

    int count(Rgb colour) {
        int n = 0;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) n += same(pixel_at(view, x, y), colour);
        return n;
    }

    // The ship's point dx right of the ball's centre and dy above it.
    static void hover(Game& g, int dx, int dy) {
        hold_ship(g, g.ball_x / 512 + 8 + dx, g.ball_y / 512 + 8 - dy);
    }
};

}  // namespace

TEST_F(Hint, RingFillsOneDotPerStepHeldAndBracketsTellInFromOut) {
    auto g = bright_game(true);
    Keys beam{key_attractor};
    Keys none;
    // Without the beam nothing of the hint shows.
    hover(*g, 0, 20);
    g->cycle(none.get());
    g->draw(view, 320, 240);
    EXPECT_EQ(count(LIT) + count(UNLIT) + count(BOX_IN) + count(BOX_OUT), 0);

    for (int held = 1; held <= 31; held++) {
        hover(*g, 0, 20);
        g->cycle(beam.get());
        ASSERT_EQ(g->ball_state, -32 + held);
        g->draw(view, 320, 240);
        // 2x2 dots that never overlap: four pixels per step held.
        ASSERT_EQ(count(LIT), 4 * held) << held;
        ASSERT_EQ(count(UNLIT), 4 * (32 - held)) << held;
        ASSERT_GT(count(BOX_IN), 0);
        ASSERT_EQ(count(BOX_OUT), 0);
    }
    // Drifting out of the box: brackets turn, the ring is empty again.
    hover(*g, 9, 20);
    g->cycle(beam.get());
    EXPECT_EQ(g->ball_state, -32);
    g->draw(view, 320, 240);
    EXPECT_EQ(count(LIT), 0);
    EXPECT_EQ(count(UNLIT), 4 * 32);
    EXPECT_EQ(count(BOX_IN), 0);
    EXPECT_GT(count(BOX_OUT), 0);
}

TEST_F(Hint, CaughtBallSpreadsARingForSixteenFramesThenNothing) {
    auto g = bright_game(true);
    Keys beam{key_attractor};
    for (int i = 0; i < 32; i++) {
        hover(*g, 0, 20);
        g->cycle(beam.get());
    }
    ASSERT_EQ(g->ball_state, 0);
    std::vector<int> spread;
    for (int f = 0; f < 18; f++) {
        hover(*g, 0, 20);
        g->cycle(beam.get());
        g->draw(view, 320, 240);
        EXPECT_EQ(count(LIT) + count(UNLIT) + count(BOX_IN) + count(BOX_OUT), 0);
        spread.push_back(g->hint_caught_frames);
    }
    EXPECT_EQ(spread.front(), 1);
    EXPECT_EQ(spread.back(), 16);
}

// Two Games flown with the same keys, one drawing the hint: the same play
// state after every step, the same picture wherever the hint is not, and
// the same random numbers drawn (the beam's colours and particles are).
TEST_F(Hint, DrawsNothingThatPlayOrTheRandomDrawsSee) {
    auto with = bright_game(true);
    auto without = bright_game(false);
    SDL_Surface* plain = make_view();
    Keys beam{key_attractor};
    Keys climb{key_attractor, key_thrust};
    int hint_pixels = 0;
    for (int i = 0; i < 120; i++) {
        const Uint8* keys = i < 70 ? beam.get() : climb.get();
        unsigned seed = 100 + i;
        if (i < 70) hover(*with, 2, 22);
        if (i < 70) hover(*without, 2, 22);
        run_random.restart(seed);
        with->cycle(keys);
        with->draw(view, 320, 240);
        int next_with = run_random.next();
        run_random.restart(seed);
        without->cycle(keys);
        without->draw(plain, 320, 240);
        int next_without = run_random.next();
        ASSERT_EQ(next_with, next_without) << i;
        ASSERT_EQ(play_state(*with), play_state(*without)) << i;
        int differ = 0;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                Rgb a = pixel_at(view, x, y), b = pixel_at(plain, x, y);
                if (same(a, b)) continue;
                differ++;
                ASSERT_TRUE(same(a, LIT) || same(a, UNLIT) || same(a, BOX_IN) || a.b > a.r) << x << "," << y;
            }
        hint_pixels += differ;
    }
    EXPECT_EQ(with->ball_state, without->ball_state);
    EXPECT_GE(with->ball_state, 0);  // caught, and towed up
    EXPECT_GT(hint_pixels, 0);
    SDL_FreeSurface(plain);
}
