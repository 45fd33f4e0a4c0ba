// SPDX-License-Identifier: GPL-3.0-or-later
// The Game's collision tests answered from bit masks must play exactly as the
// whole drawings do: twin Games on busy random caves, one quick and one
// checking every answer against the drawings, step for step the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

struct Lcg {
    unsigned v;
    explicit Lcg(unsigned seed) : v(seed * 2654435761u + 1) {}
    int next(int n) {
        v = v * 1103515245u + 12345u;
        return (int)((v >> 16) % (unsigned)n);
    }
};

// A walled cave with rock blobs, weapons of every kind on the rock, a ball
// stand, a door worked by a switch, and two tanks.
MapText random_cave(Lcg& rng) {
    const int w = 40, h = 30;
    MapText m;
    m.rows.assign(h, std::string(w, '.'));
    for (int r = 0; r < h; r++) m.rows[r][0] = m.rows[r][w - 1] = '#';
    m.rows[h - 1] = m.rows[h - 2] = std::string(w, '#');
    for (int blob = 0; blob < 14; blob++) {
        int c = 2 + rng.next(w - 6), r = 6 + rng.next(h - 10), bw = 1 + rng.next(4), bh = 1 + rng.next(3);
        for (int y = r; y < r + bh; y++)
            for (int x = c; x < c + bw; x++) m.rows[y][x] = rng.next(6) == 0 ? 'g' : '#';
    }
    const char weapons[] = {'T', 'R', '^', 'v', '<', '>', 'f'};
    for (int i = 0; i < 40; i++) {
        int c = 1 + rng.next(w - 2), r = 3 + rng.next(h - 5);
        if (m.rows[r][c] == '.') m.rows[r][c] = weapons[rng.next(7)];
    }
    m.rows[h - 3][5 + rng.next(30)] = 'B';
    m.rows[h - 3][3] = 'S';
    m.rows[12][10] = 'D';
    m.rows[12][11] = 'd';
    m.rows[h - 3][20] = 'F';
    // The door on switch 1, a patrol and a hunter tank, background 1.
    m.tail = "0 1  2  8 35 0  30 35 3  1";
    return m;
}

struct Twins {
    std::unique_ptr<Game> quick, checked;
};

// Both start at the same random place inside the cave, where there is
// something to hit.
Twins start(World& world, int ship, Lcg& rng) {
    Twins t{world.game("cave.map", 99, ship), world.game("cave.map", 99, ship)};
    t.checked->map->probe_method = ProbeMethod::cross_check;
    int x = (40 + rng.next(560)) * 512, y = (150 + rng.next(300)) * 512;
    for (Game* g : {t.quick.get(), t.checked.get()}) {
        g->ship_x = x;
        g->ship_y = y;
    }
    return t;
}

int bursting(const Game& g) {
    int n = 0;
    for (const ListNode<ShipBullet>* b = g.bullets.head; b != nullptr; b = b->next) n += b->data->state == 1;
    return n;
}

uint64_t with_smoke(Game& g) {
    FnvDigest d;
    d.add((int64_t)play_state(g));
    List<SmokeParticle> view(g.map->smoke);
    SmokeParticle* p;
    while (view.iterate(p)) {
        int f[] = {p->x, p->y, p->vx, p->vy, p->age};
        for (int v : f) d.add(v);
    }
    return d.h;
}

struct Counts {
    int crashes = 0, bursts = 0, hits = 0;
    ProbeStats quick;
};

// Plays steps random keys on a cave of the seed; smoke_solid paints the
// puffs solid in the mask sheet, so that smoke counts and pixels are drawn.
Counts run(unsigned seed, bool smoke_solid, int steps) {
    World world;
    if (smoke_solid) {
        RgbImage colour, mask;
        draw_sheets(colour, mask);
        for (int t = 272; t <= 274; t++) fill_cell(mask, t, 3, 3, 10, 10, Rgb{255, 255, 255});
        pcx_write(world.dir.file("graphics/tiles-mask.pcx"), mask);
    }
    Lcg rng(seed);
    world.add_map("cave.map", random_cave(rng));
    Counts counts;
    int ship = (int)(seed % 3);
    Twins t = start(world, ship, rng);
    for (int step = 0; step < steps; step++) {
        Keys keys;
        int mood = (step / 40) % 4;
        keys.state[key_thrust] = rng.next(mood == 0 ? 2 : 4) == 0;
        keys.state[key_left] = rng.next(3) == 0;
        keys.state[key_right] = rng.next(3) == 0;
        keys.state[key_fire] = rng.next(5) == 0;
        keys.state[key_attractor] = mood != 1;
        keys.state[key_antithrust] = rng.next(9) == 0;
        if (step % 5 == 0) {
            int x = rng.next(640) * 512, y = (100 + rng.next(380)) * 512, age = rng.next(256);
            for (Game* g : {t.quick.get(), t.checked.get()})
                g->map->smoke.add(new SmokeParticle{x, y, 40, -80, 0, -100, age});
        }
        int results[2];
        Game* games[2] = {t.quick.get(), t.checked.get()};
        for (int i = 0; i < 2; i++) {
            // The smoke's own random draws, the same for both.
            games[i]->draws.generator() = CosmeticRandom(seed * 1000 + step);
            results[i] = games[i]->cycle(keys.get());
        }
        if (results[0] != results[1] || with_smoke(*t.quick) != with_smoke(*t.checked)) {
            ADD_FAILURE() << "seed " << seed << " step " << step << ": the twins parted";
            return counts;
        }
        counts.crashes += t.quick->ship_state == 1 && t.quick->ship_frame == 0;
        counts.bursts += bursting(*t.quick);
        // A new pair, somewhere else, when the level ends and now and then.
        if (results[0] != CYCLE_CONTINUE || step % 250 == 249) {
            counts.hits += t.quick->shots_hit;
            EXPECT_EQ(t.checked->map->probe_stats.disagreements, 0) << "seed " << seed;
            counts.quick.masks += t.quick->map->probe_stats.masks;
            counts.quick.clipped += t.quick->map->probe_stats.clipped;
            t = start(world, ship, rng);
        }
    }
    EXPECT_EQ(t.checked->map->probe_stats.disagreements, 0) << "seed " << seed;
    counts.hits += t.quick->shots_hit;
    counts.quick.masks += t.quick->map->probe_stats.masks;
    counts.quick.clipped += t.quick->map->probe_stats.clipped;
    return counts;
}

}  // namespace

TEST(QuickCollision, RandomCavesPlayExactlyAsWithTheWholeDrawings) {
    struct Case {
        const char* name;
        bool smoke_solid;
    };
    const Case cases[] = {{"black smoke, as in the game", false}, {"solid smoke", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counts all;
        for (unsigned seed = 1; seed <= 6; seed++) {
            Counts n = run(seed, c.smoke_solid, 1500);
            if (HasFailure()) return;
            all.crashes += n.crashes;
            all.bursts += n.bursts;
            all.hits += n.hits;
            all.quick.masks += n.quick.masks;
            all.quick.clipped += n.quick.clipped;
        }
        // Both answers came up often, and both ways of answering.
        EXPECT_GT(all.crashes, 20);
        EXPECT_GT(all.bursts, 100);
        EXPECT_GT(all.hits, 5);
        EXPECT_GT(all.quick.masks, 10000);
        EXPECT_GT(all.quick.clipped, c.smoke_solid ? 2000 : 100);
    }
}

// Headings and frames outside what play reaches are turned afresh, not kept.
TEST(QuickCollision, ShipShapesAtAnyHeadingAgreeWithTheDrawing) {
    World world;
    MapText m;
    m.rows.assign(20, std::string(30, '.'));
    for (int c = 0; c < 30; c += 2) m.rows[10][c] = '#';
    world.add_map("comb.map", m);
    auto g = world.game("comb.map", 10, 0);
    g->map->probe_method = ProbeMethod::cross_check;
    int met = 0;
    for (int angle : {-400, -320, -45, 0, 13, 90, 356, 400, 720}) {
        for (int frame : {-1, 0, 3, 6, 10, 11}) {
            for (int dy = -8; dy < 22; dy += 3) {
                g->ship_angle = angle;
                g->ship_frame = frame;
                g->ship_x = (98 + 7 * (dy & 3)) * 512;
                g->ship_y = (18 * 16 + dy) * 512;
                met += g->ship_collides();
                // The kept shape must serve the same answer again.
                met += g->ship_collides();
            }
        }
    }
    EXPECT_EQ(g->map->probe_stats.disagreements, 0);
    EXPECT_GT(met, 50);
    EXPECT_LT(met, 2 * 9 * 6 * 10);
}
