// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel-exact collision: the ship's turned mask, mask cells, and what counts
// as solid.
#include <SDL/sge.h>
#include <gtest/gtest.h>

#include <vector>

#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// Sky with a wall block at columns 20..23 of file rows 5..9 (pixels 320..383
// by 208..287) and a ghost wall (colour only) at columns 5..8, same rows.
MapText block_map() {
    MapText m;
    m.rows.assign(30, std::string(40, '.'));
    for (int r = 5; r <= 9; r++) {
        for (int c = 20; c <= 23; c++) m.rows[r][c] = '#';
        for (int c = 5; c <= 8; c++) m.rows[r][c] = 'g';
    }
    return m;
}

constexpr int WALL_LEFT = 320;
constexpr int WALL_TOP = 208;
constexpr int WALL_RIGHT = 383;
constexpr int WALL_BOTTOM = 287;

struct Point {
    int x, y;
};

// The map pixels the drawn ship covers, read back from a drawn frame.
std::vector<Point> drawn_ship_pixels(Game& g) {
    SDL_Surface* view = make_view();
    g.fade = 1.0f;
    g.star_count = 0;
    // The camera already where it aims, so the whole ship is in view.
    g.camera_x = g.ship_x / 512 - 160;
    g.camera_y = g.ship_y / 512 - 100;
    g.draw(view, 320, 240);
    std::vector<Point> out;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            if (same(pixel_at(view, x, y), SHIP_COLOUR)) out.push_back({x + g.camera_x, y + g.camera_y});
    SDL_FreeSurface(view);
    return out;
}

bool inside_wall(Point p) {
    return p.x >= WALL_LEFT && p.x <= WALL_RIGHT && p.y >= WALL_TOP && p.y <= WALL_BOTTOM;
}

struct Collision : ::testing::Test {
    World world;
    void SetUp() override { world.add_map("block.map", block_map()); }
};

Enemy* add_enemy_bullet(Game& g, int centre_x, int centre_y) {
    Enemy* e = new Enemy;
    e->kind = ENEMY_BULLET;
    e->x = centre_x * 512;
    e->y = centre_y * 512;
    e->hit_points = 1;
    e->sprite = ENEMY_BULLET_SPRITE;
    g.map->enemies.add(e);
    return e;
}

SDL_Surface* fresh(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0, 0, 0, 0);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
    return s;
}

bool sge_overlap(SDL_Surface* a, SDL_Surface* b) {
    sge_cdata* ca = sge_make_cmap(a);
    sge_cdata* cb = sge_make_cmap(b);
    bool hit = sge_cmcheck(ca, 0, 0, cb, 0, 0) != 0;
    sge_destroy_cmap(ca);
    sge_destroy_cmap(cb);
    return hit;
}

// The tests done the long way: new pictures for every test and SGE's
// collision maps.
bool reference_ship_collides(Game& g) {
    SDL_Surface* s = fresh(32, 32);
    SDL_Surface* r = fresh(64, 64);
    SDL_Surface* m = fresh(64, 64);
    SDL_Rect src = ship_picture_rect(g.ship_type, g.ship_frame);
    SDL_Rect at = {0, 0, 0, 0};
    SDL_UpperBlit(g.mask_sheet, &src, s, &at);
    SDL_FillRect(r, nullptr, 0);
    sge_transform(s, r, (float)g.ship_angle, 0.5f, 0.5f, 16, 14, 32, 32, 0);
    g.map->draw(m, g.mask_tiles, g.ship_x / 512 - 32, g.ship_y / 512 - 32, 64, 64);
    bool hit = sge_overlap(r, m);
    SDL_FreeSurface(s);
    SDL_FreeSurface(r);
    SDL_FreeSurface(m);
    return hit;
}

bool reference_mask_collides(Game& g, int tile, int x, int y) {
    SDL_Surface* t = fresh(32, 32);
    SDL_Surface* m = fresh(32, 32);
    g.mask_tiles[tile]->draw(8, 8, t);
    g.map->draw(m, g.mask_tiles, x - 8, y - 8, 32, 32);
    bool hit = sge_overlap(t, m);
    SDL_FreeSurface(t);
    SDL_FreeSurface(m);
    return hit;
}

}  // namespace

TEST_F(Collision, KeptPicturesAndDirectCompareGiveTheSgeAnswers) {
    MapText m = block_map();
    m.rows[20][12] = 'T';
    m.rows[20][30] = 'R';
    m.rows[21] = std::string(40, '#');
    m.tail = "1  16 28 3  0";
    world.add_map("busy.map", m);
    auto g = world.game("busy.map", 10, 2);
    for (int i = 0; i < 30; i++) add_enemy_bullet(*g, 40 + 19 * i, 150 + (i * 37) % 300);
    Keys none;
    for (int i = 0; i < 20; i++) g->cycle(none.get());  // let everything settle and move
    unsigned long long seed = 7;
    auto next = [&](int n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (int)((seed >> 33) % (unsigned long long)n);
    };
    int ship_hits = 0;
    int cell_hits = 0;
    for (int i = 0; i < 600; i++) {
        g->ship_x = next(640 * 512);
        g->ship_y = next(608 * 512);
        g->ship_angle = next(360) - (next(2) ? 320 : 0);
        g->ship_frame = next(6);
        g->ship_type = next(3);
        bool expected = reference_ship_collides(*g);
        ASSERT_EQ(g->ship_collides(), expected) << i;
        ship_hits += expected;
        const int cells[] = {242, 340, 342, 360, 362, WALL};
        int tile = cells[next(6)];
        int x = next(660) - 10;
        int y = next(620) - 10;
        expected = reference_mask_collides(*g, tile, x, y);
        ASSERT_EQ(g->mask_collides(tile, x, y), expected) << i;
        cell_hits += expected;
    }
    EXPECT_GT(ship_hits, 30);
    EXPECT_GT(cell_hits, 30);
}

TEST_F(Collision, ShipTestMatchesTheDrawnShipAtEveryHeading) {
    // Sweep the ship across the wall's left and top edges at several
    // headings: it collides exactly when its drawn picture overlaps the wall.
    auto g = world.game("block.map", 10, 0);
    int checked = 0;
    int hits = 0;
    for (int heading : {0, 36, 44, 90, 132, 200, 276, -320}) {
        for (int frame : {0, 3, 8}) {
            for (int d = -12; d <= 4; d++) {
                for (int side = 0; side < 2; side++) {
                    g->ship_angle = heading;
                    g->ship_frame = frame;
                    g->ship_x = (side == 0 ? WALL_LEFT + d : 350) * 512;
                    g->ship_y = (side == 0 ? 250 : WALL_TOP + d) * 512;
                    std::vector<Point> pixels = drawn_ship_pixels(*g);
                    ASSERT_FALSE(pixels.empty());
                    bool expected = false;
                    for (Point p : pixels) expected = expected || inside_wall(p);
                    EXPECT_EQ(g->ship_collides(), expected)
                        << "heading " << heading << " frame " << frame << " offset " << d << " side " << side;
                    checked++;
                    hits += expected;
                }
            }
        }
    }
    // Both outcomes really occurred.
    EXPECT_GT(hits, checked / 4);
    EXPECT_LT(hits, checked * 3 / 4);
}

TEST_F(Collision, OnlyTheMaskSheetIsSolid) {
    auto g = world.game("block.map", 10, 1);
    Keys none;
    // Deep inside the ghost wall: drawn, but black in the mask.
    hold_ship(*g, 110, 250);
    EXPECT_FALSE(g->ship_collides());
    g->cycle(none.get());
    EXPECT_EQ(g->ship_state, 0);
    // The same inside the real wall.
    hold_ship(*g, 350, 250);
    g->cycle(none.get());
    EXPECT_EQ(g->ship_state, 1);
}

TEST_F(Collision, MaskCellTouchesOnlyWhenASolidPixelOverlaps) {
    auto g = world.game("block.map", 10, 1);
    struct Case {
        int tile, x, y;
        bool touches;
    } cases[] = {
        {WALL, WALL_LEFT - 16, 230, false}, {WALL, WALL_LEFT - 15, 230, true},
        {WALL, 340, WALL_BOTTOM + 1, false}, {WALL, 340, WALL_BOTTOM, true},
        // The bullet's 4x4 shape sits at cell pixels 6..9.
        {242, WALL_LEFT - 10, 230, false},  {242, WALL_LEFT - 9, 230, true},
        {242, 340, WALL_TOP - 10, false},   {242, 340, WALL_TOP - 9, true},
        // The ball's lower side is its cell's bottom row, columns 4..11.
        {360, 340, WALL_TOP - 16, false},   {360, 340, WALL_TOP - 15, true},
        {360, WALL_LEFT - 12, WALL_TOP - 15, false}, {360, WALL_LEFT - 11, WALL_TOP - 15, true},
        // Nothing solid outside the map.
        {WALL, -40, -40, false}, {WALL, 700, 700, false},
        // Ghost walls are empty in the mask.
        {WALL, 100, 230, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g->mask_collides(c.tile, c.x, c.y), c.touches) << c.tile << " at " << c.x << "," << c.y;
}

TEST_F(Collision, OnePixelOfAnEnemyBulletDestroysTheShip) {
    auto g = world.game("block.map", 10, 0);
    g->ship_x = 200 * 512;
    g->ship_y = 100 * 512;
    std::vector<Point> pixels = drawn_ship_pixels(*g);
    ASSERT_FALSE(pixels.empty());
    // The ship's lowest pixel in its rightmost column.
    Point corner = pixels[0];
    for (Point p : pixels)
        if (p.x > corner.x || (p.x == corner.x && p.y > corner.y)) corner = p;
    // The enemy bullet's 4x4 shape covers its centre -2..+1: placed so that
    // only its top-left pixel lies on that corner, then one pixel further.
    for (int shift : {0, 1}) {
        auto h = world.game("block.map", 10, 0);
        add_enemy_bullet(*h, corner.x + 2 + shift, corner.y + 2);
        Keys none;
        hold_ship(*h, 200, 100);
        h->cycle(none.get());
        EXPECT_EQ(h->ship_state, shift == 0 ? 1 : 0) << "shift " << shift;
    }
}

TEST_F(Collision, OwnBulletsAndTheBallNeverHitTheShip) {
    auto g = world.game("block.map", 50, 0);
    Keys fire{key_fire};
    Keys none;
    g->ball_state = 0;
    for (int i = 0; i < 30; i++) {
        hold_ship(*g, 200, 100);
        // Ball right on the ship's point, bullets leaving through it.
        g->ball_x = (200 - 8) * 512;
        g->ball_y = (100 - 8) * 512;
        g->cycle(i % 2 ? fire.get() : none.get());
    }
    EXPECT_EQ(g->ship_state, 0);
    EXPECT_EQ(g->shots_fired, 15);
}

TEST_F(Collision, BallBouncesOffAnEnemyLikeOffAWall) {
    auto g = world.game("block.map", 10, 1);
    // An enemy bullet hanging under the ball: its shape spans y 98..101, and
    // the ball's lower side (row 15 of the cell at y 83) lies on row 98.
    add_enemy_bullet(*g, 108, 100);
    g->ball_x = 100 * 512;
    g->ball_y = 83 * 512;
    g->ball_vy = 400;
    Keys none;
    g->cycle(none.get());
    EXPECT_EQ(g->ball_vy, -300);
}

TEST_F(Collision, ShipCrashesIntoAClosedDoorButFliesThroughAnOpenOne) {
    MapText m;
    m.rows.assign(30, std::string(40, '.'));
    m.rows[10][10] = 'D';
    m.rows[10][11] = 'd';
    m.rows[12][10] = 'D';
    m.rows[12][11] = 'd';
    m.tail = "0 5  14 5  0 0";  // first door closed, second open; link 5 (no such switch)
    world.add_map("doors.map", m);
    Keys none;
    // The centre of a door pair is pixel 176; an open door leaves 160+2..191-2 clear.
    auto closed = world.game("doors.map", 10, 1);
    hold_ship(*closed, 176, 18 * 16 + 8);
    closed->cycle(none.get());
    EXPECT_EQ(closed->ship_state, 1);
    auto open = world.game("doors.map", 10, 1);
    hold_ship(*open, 176, 20 * 16 + 8);
    open->cycle(none.get());
    EXPECT_EQ(open->ship_state, 0);
}
