// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>

#include "world/overlap.h"
#include "world/world_fixture.h"

// The probes compare pixels directly instead of building SGE collision
// maps; both must give the same answer on every picture.

namespace {

// Draws into two 64 x 64 canvases and asks both pictures_overlap and pictures_overlap_sge whether
// a solid pixel of one lies on a solid pixel of the other. The cases go from single dots with a
// known answer, through scattered dots and a colour key, to bullets over a drawn map. Drawings
// stay on a canvas until it is cleared, so a fresh case must clear before it draws.
struct Pair {
    SDL_Surface* a = make_canvas(64, 64);
    SDL_Surface* b = make_canvas(64, 64);
    ~Pair() {
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    // The pitch counts bytes, so the row is found through a byte pointer before the cast to 32-bit
    // pixels. Nothing checks the range: x and y must lie in 0..63.
    static void put(SDL_Surface* s, int x, int y, Uint32 v) {
        ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = v;
    }
    void clear() {
        SDL_FillRect(a, nullptr, 0);
        SDL_FillRect(b, nullptr, 0);
    }
};

}  // namespace

TEST(PictureOverlap, SinglePixelsAnywhereInThePicture) {
    struct Case {
        int ax, ay, bx, by;
        bool overlap;
    };
    // Corners and near misses: one pixel aside, one below, and 7,8 against 8,7, which would match
    // if x and y were mixed up.
    const Case cases[] = {
        {0, 0, 0, 0, true},     {63, 63, 63, 63, true}, {31, 17, 31, 17, true},
        {63, 0, 63, 0, true},   {0, 63, 0, 63, true},   {31, 17, 32, 17, false},
        {31, 17, 31, 18, false}, {0, 0, 63, 63, false}, {7, 8, 8, 7, false},
    };
    Pair p;
    for (const Case& c : cases) {
        p.clear();
        Pair::put(p.a, c.ax, c.ay, 0xFFFFFF);
        // One step above black in each channel is already solid.
        Pair::put(p.b, c.bx, c.by, 0x010101);
        EXPECT_EQ(pictures_overlap(p.a, p.b), c.overlap) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
        EXPECT_EQ(pictures_overlap_sge(p.a, p.b), c.overlap);
    }
    p.clear();
    EXPECT_FALSE(pictures_overlap(p.a, p.b));
    EXPECT_FALSE(pictures_overlap_sge(p.a, p.b));
}

TEST(PictureOverlap, AgreesWithCollisionMapsOnScatteredPictures) {
    // Sparse pictures of near-black, grey and odd values, including values
    // that are black in colour but not in the unused top byte.
    const Uint32 values[] = {0x000001, 0x010000, 0xFFFFFF, 0x808080, 0xFF000000, 0x7F000000};
    // A fixed seed, so a failing round can be repeated in the same build.
    uint32_t lcg = 12345;
    auto next = [&lcg]() {
        lcg = lcg * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few draws, so they are shifted out.
        return (lcg >> 8) & 0xFFFF;
    };
    Pair p;
    int overlaps = 0;
    for (int round = 0; round < 300; round++) {
        p.clear();
        int count = 1 + (int)(next() % 40);
        for (int i = 0; i < count; i++) {
            Pair::put(p.a, (int)(next() % 64), (int)(next() % 64), values[next() % 6]);
            Pair::put(p.b, (int)(next() % 64), (int)(next() % 64), values[next() % 6]);
        }
        bool direct = pictures_overlap(p.a, p.b);
        ASSERT_EQ(direct, pictures_overlap_sge(p.a, p.b)) << "round " << round;
        // Counts the rounds that overlapped, as true adds 1.
        overlaps += direct;
    }
    // Both outcomes were exercised.
    EXPECT_GT(overlaps, 10);
    EXPECT_LT(overlaps, 290);
}

TEST(PictureOverlap, SolidMeansDifferentFromThePicturesOwnKey) {
    Pair p;
    SDL_SetColorKey(p.a, SDL_SRCCOLORKEY, 0x123456);
    SDL_FillRect(p.a, nullptr, 0x123456);
    Pair::put(p.a, 5, 5, 0);  // black, but not this picture's key
    Pair::put(p.b, 5, 5, 0xFFFFFF);
    EXPECT_TRUE(pictures_overlap(p.a, p.b));
    EXPECT_TRUE(pictures_overlap_sge(p.a, p.b));
    // Painting the dot in the key colour removes the only solid pixel of a, though b keeps its
    // own.
    Pair::put(p.a, 5, 5, 0x123456);
    EXPECT_FALSE(pictures_overlap(p.a, p.b));
    EXPECT_FALSE(pictures_overlap_sge(p.a, p.b));
}

TEST(PictureOverlap, ProbesOfARealFrameAgree) {
    // Every bullet probe of a cluttered scene, answered both ways.
    TestSheet mask;
    mask.fill(5, 0xFFFFFF);
    for (int y = 5; y < 11; y++)
        for (int x = 5; x < 11; x++) mask.pixel(ENEMY_BULLET_SPRITE, x, y, 0x808080);
    for (int x = 0; x < 16; x++) mask.pixel(TILE_DOOR_LEFT, x, x, 0xFFFFFF);
    TextMap t("5 3\n6 0 0 114 115\n0 0 0 0 0\n6 6 0 6 6\n0 0\n0\n");
    // Bullet positions are in 1/512 pixel. These run from x 4 to 61 and y 130 to 169, within the
    // three file rows at y 128 to 175.
    for (int i = 0; i < 20; i++)
        add_enemy(t.map, ENEMY_BULLET, (4 + i * 3) * 512, (130 + (i * 7) % 40) * 512, 1);
    SDL_Surface* a = make_canvas(64, 64);
    SDL_Surface* b = make_canvas(64, 64);
    int hits = 0;
    List<Enemy> view(t.map.enemies);
    Enemy* e;
    while (view.iterate(e)) {
        SDL_FillRect(a, nullptr, 0);
        SDL_FillRect(b, nullptr, 0);
        // Both drawings use the same origin, 32 pixels up and left of the bullet, so equal canvas
        // positions mean the same point of the map.
        e->bullet_draw(a, mask.set(), e->x / 512 - 32, e->y / 512 - 32);
        t.map.draw(b, mask.set(), e->x / 512 - 32, e->y / 512 - 32, 64, 64, e);
        bool direct = pictures_overlap(a, b);
        EXPECT_EQ(direct, pictures_overlap_sge(a, b));
        hits += direct;
    }
    // Without a hit, the two methods would only have agreed on empty answers.
    EXPECT_GT(hits, 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
