// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/cosmetic_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes r by reference and moves it n draws forward, so equal vectors from two generators mean
// that both stood at the same point of the same sequence.
std::vector<int> draws(CosmeticRandom& r, int n, int below) {
    std::vector<int> out;
    for (int i = 0; i < n; i++) out.push_back(r.below(below));
    return out;
}

}  // namespace

TEST(CosmeticRandom, ACopyAndARestartDrawWhatTheOriginalDraws) {
    CosmeticRandom a(42);
    draws(a, 10, 1000);
    // Copied after ten draws, so the copy has to carry the current position and not just the seed.
    CosmeticRandom copy = a;
    EXPECT_EQ(draws(a, 50, 1 << 30), draws(copy, 50, 1 << 30));
    CosmeticRandom fresh(42), again(7);
    again.restart(42);
    EXPECT_EQ(draws(fresh, 50, 1000), draws(again, 50, 1000));
    CosmeticRandom other(43);
    EXPECT_NE(draws(fresh, 50, 1000), draws(other, 50, 1000));
}

TEST(CosmeticRandom, DrawsCoverTheirRangeEvenly) {
    // The ranges the game draws from: the demo choice, beam colours, smoke
    // winds, star heights; every value turns up about as often as the rest.
    for (int n : {1, 2, 40, 129, 255}) {
        SCOPED_TRACE(n);
        CosmeticRandom r(1);
        std::vector<int> seen(n, 0);
        // With 400 draws expected per value, the strict bounds below accept counts from 301 to
        // 499.
        const int per_value = 400;
        for (int i = 0; i < n * per_value; i++) {
            int v = r.below(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            seen[v]++;
        }
        for (int count : seen) {
            EXPECT_GT(count, per_value * 3 / 4);
            EXPECT_LT(count, per_value * 5 / 4);
        }
    }
    CosmeticRandom r(9);
    int high = 0;
    // A value of 2^30 or more has the top bit set, which should happen in about half of the 1000
    // draws.
    for (int i = 0; i < 1000; i++) high += r.next() >= (1 << 30);
    EXPECT_GT(high, 400);  // the top bit of the 31 is used
    EXPECT_LT(high, 600);
}

TEST(CosmeticDraws, TheRunsAreSharedAndAnOwnGeneratorTravelsWithItsCopy) {
    run_random = CosmeticRandom(5);
    CosmeticRandom expected(5);
    CosmeticDraws shared, also_shared;
    EXPECT_FALSE(shared.is_own());
    EXPECT_EQ(shared.below(1000), expected.below(1000));
    // The second shared object continues where the first stopped, so it must yield the second
    // number of the sequence.
    EXPECT_EQ(also_shared.below(1000), expected.below(1000));
    EXPECT_EQ(run_random, expected);

    CosmeticDraws own = CosmeticDraws::own(5);
    EXPECT_TRUE(own.is_own());
    own.below(1000);
    CosmeticDraws copy = own;
    EXPECT_EQ(own.below(1 << 30), copy.below(1 << 30));
    // Neither touched the run's generator.
    EXPECT_EQ(run_random, expected);
    // The generator is global, so it goes back to its default state for whatever test runs next in
    // this process.
    run_random = CosmeticRandom{};
}
