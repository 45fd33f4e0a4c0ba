// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "util/cosmetic_random.h"
#include "world/world_fixture.h"

// The game never seeds the run's generator; the tests hand the map one of
// their own to know which numbers the smoke is about to draw.

namespace {

// A generator whose first draw decides for (or against) an emission at age
// 1, where the odds are below(2).
CosmeticRandom first_draw_even(bool even) {
    for (unsigned seed = 1;; seed++) {
        CosmeticRandom r(seed);
        if ((r.below(2) == 0) == even) return CosmeticRandom(seed);
    }
}

}  // namespace

TEST(MapSmoke, SourceDrawsInTheStatedOrderFromItsFirstFrame) {
    TestSheet mask;
    TextMap t(empty_map_text(4, 4));
    t.map.smoke_sources.add(new SmokeSource{30, 100, 0, -128, 0});

    CosmeticRandom random = first_draw_even(true);
    CosmeticRandom ahead = random;
    int draws[6];
    for (int& d : draws) d = ahead.next();
    t.map.cycle(0, 0, 0, 0, mask.set(), random);

    EXPECT_EQ(t.map.smoke_sources.at(0)->age, 1);
    std::vector<SmokeParticle*> puffs = records(t.map.smoke);
    ASSERT_EQ(puffs.size(), 1u);
    int vx = draws[1] % 33 + 0 - 16;
    int vy = draws[2] % 33 - 128 - 16;
    EXPECT_EQ(puffs[0]->target_vx, draws[3] % 128 - 64);
    EXPECT_EQ(puffs[0]->target_vy, draws[4] % 129 - 192);
    // Emitted and moved in the same frame.
    EXPECT_EQ(puffs[0]->age, 1);
    EXPECT_EQ(puffs[0]->x, 30 * 512 + vx);
    EXPECT_EQ(puffs[0]->y, 100 * 512 + vy);
    // Exactly five draws were taken.
    EXPECT_EQ(random.next(), draws[5]);
}

TEST(MapSmoke, SourceThatDoesNotEmitTakesOneDraw) {
    TestSheet mask;
    TextMap t(empty_map_text(4, 4));
    t.map.smoke_sources.add(new SmokeSource{30, 100, 0, -128, 0});
    CosmeticRandom random = first_draw_even(false);
    CosmeticRandom ahead = random;
    ahead.next();
    t.map.cycle(0, 0, 0, 0, mask.set(), random);
    EXPECT_TRUE(t.map.smoke.is_empty());
    EXPECT_EQ(random, ahead);
}

TEST(MapSmoke, SourceLivesUntilItsAgeBecomes257) {
    TestSheet mask;
    TextMap t(empty_map_text(4, 4));
    t.map.smoke_sources.add(new SmokeSource{30, 100, 128, 0, 0});
    SmokeSource* second = new SmokeSource{30, 100, 0, -128, 100};
    t.map.smoke_sources.add(second);
    run_random = CosmeticRandom(7);
    for (int i = 0; i < 156; i++) t.map.cycle(0, 0, 0, 0, mask.set());
    ASSERT_EQ(t.map.smoke_sources.length(), 2);
    EXPECT_EQ(second->age, 256);
    t.map.cycle(0, 0, 0, 0, mask.set());
    // The older source is left; the one that passed 256 is gone.
    ASSERT_EQ(t.map.smoke_sources.length(), 1);
    EXPECT_EQ(t.map.smoke_sources.at(0)->age, 157);
    for (int i = 157; i < 256; i++) t.map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_EQ(t.map.smoke_sources.length(), 1);
    t.map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_TRUE(t.map.smoke_sources.is_empty());
    // It emitted at most once per frame of its life, and with odds of at
    // least 1/18 it did emit.
    int puffs = (int)records(t.map.smoke).size();
    EXPECT_GT(puffs, 0);
    EXPECT_LE(puffs, 256 + 256 - 100);
}

TEST(MapSmoke, ParticleSpeedsSettleOnTheirTargets) {
    struct Case {
        int vx, target_vx, settled_vx;
        int vy, target_vy;
    };
    // An odd gap in vx settles one above the target: the two corrections of
    // a frame cancel there.
    const Case cases[] = {
        {40, 33, 34, -150, -100},
        {26, 33, 34, -60, -100},
        {39, 33, 33, -100, -100},
        {-64, -10, -10, 0, -60},
        {0, 0, 0, 0, 0},
    };
    TestSheet mask;
    for (const Case& c : cases) {
        SCOPED_TRACE("vx " + std::to_string(c.vx) + " to " + std::to_string(c.target_vx));
        TextMap t(empty_map_text(4, 4));
        SmokeParticle* p = new SmokeParticle{1000 * 512, 1000 * 512, c.vx, c.vy, c.target_vx,
                                             c.target_vy, 0};
        t.map.smoke.add(p);
        for (int i = 0; i < 100; i++) t.map.cycle(0, 0, 0, 0, mask.set());
        EXPECT_EQ(p->vx, c.settled_vx);
        EXPECT_EQ(p->vy, c.target_vy);
        EXPECT_EQ(p->age, 100);
    }
}

TEST(MapSmoke, ParticlesEndAfterAge255OrHighAboveTheMap) {
    TestSheet mask;
    TextMap t(empty_map_text(4, 4));
    SmokeParticle* old = new SmokeParticle{0, 0, 0, 0, 0, 0, 254};
    SmokeParticle* risen = new SmokeParticle{0, -4095, 0, -2, 0, -2, 0};
    SmokeParticle* at_edge = new SmokeParticle{0, -4095, 0, -1, 0, -1, 0};
    t.map.smoke.add(old);
    t.map.smoke.add(risen);
    t.map.smoke.add(at_edge);
    t.map.cycle(0, 0, 0, 0, mask.set());
    std::vector<SmokeParticle*> left = records(t.map.smoke);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], old);
    EXPECT_EQ(left[1], at_edge);
    EXPECT_EQ(at_edge->y, -4096);
    t.map.cycle(0, 0, 0, 0, mask.set());
    left = records(t.map.smoke);
    EXPECT_TRUE(left.empty());
}

TEST(MapSmoke, NothingButSmokeDrawsRandomNumbers) {
    // A busy map without smoke: cannons firing, bullets flying and bursting,
    // tanks, doors and switches. Play must not touch the generator.
    TestSheet mask;
    mask.fill(5, 0xFFFFFF);
    mask.fill(ENEMY_BULLET_SPRITE, 0xFFFFFF);
    TextMap t("6 4\n177 0 0 0 0 155\n0 0 0 0 0 0\n114 115 0 117 0 0\n6 6 6 6 6 6\n"
              "0 1\n2\n1 10 0\n4 10 3\n0\n");
    CosmeticRandom random(11);
    t.map.press_switch(56, 168);
    for (int i = 0; i < 300; i++) t.map.cycle(40, 200, 0, 0, mask.set(), random);
    EXPECT_EQ(random, CosmeticRandom(11));
}
