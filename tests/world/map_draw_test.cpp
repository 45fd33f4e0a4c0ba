// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace {

constexpr Uint32 RED = 0xFF0000;
constexpr Uint32 GREEN = 0x00FF00;
constexpr Uint32 BLUE = 0x0000FF;

// Owns a canvas for the length of a test.
struct Canvas {
    SDL_Surface* s;
    Canvas(int w, int h) : s(make_canvas(w, h)) {}
    ~Canvas() { SDL_FreeSurface(s); }
    Uint32 at(int x, int y) const { return pixel_at(s, x, y); }
    int tile(int x, int y) const { return tile_id(pixel_at(s, x, y)); }
    void clear() { SDL_FillRect(s, nullptr, 0); }
};

SmokeParticle* add_puff(Map& map, int px, int py, int age) {
    SmokeParticle* p = new SmokeParticle{px * 512, py * 512, 0, 0, 0, 0, age};
    map.smoke.add(p);
    return p;
}

}  // namespace

TEST(MapDraw, BackgroundScrollsAtThreeQuartersOfTheTileLayer) {
    // Background 0 marks each cell's top-left pixel only, so the exact
    // placement shows; tile 5 fills the cell at column 0, row 10.
    TestSheet sheet;
    sheet.pixel(294, 0, 0, RED);
    sheet.pixel(314, 0, 0, BLUE);
    sheet.fill(5, GREEN);
    TextMap t("3 4\n0 0 0\n0 0 0\n6 0 0\n0 0 0\n0\n");
    ASSERT_EQ(t.map.get_height(), 12);
    Canvas view(320, 240);

    // Unscrolled, both layers put row 10 at y 160; rows above 10 have no
    // background.
    t.map.draw_tiles(view.s, sheet.set(), 0, 0, 320, 240);
    EXPECT_EQ(view.at(16, 160), RED);
    EXPECT_EQ(view.at(16, 176), BLUE);
    EXPECT_EQ(view.at(16, 144), 0u);
    EXPECT_EQ(view.at(5, 160), GREEN);
    EXPECT_EQ(view.at(5, 159), 0u);

    // top 100: tiles move up by 100, the background by trunc(75).
    view.clear();
    t.map.draw_tiles(view.s, sheet.set(), 0, 100, 320, 240);
    EXPECT_EQ(view.at(5, 60), GREEN);
    EXPECT_EQ(view.at(5, 75), GREEN);
    EXPECT_EQ(view.at(5, 59), 0u);
    EXPECT_EQ(view.at(5, 76), 0u);
    EXPECT_EQ(view.at(16, 85), RED);
    EXPECT_EQ(view.at(16, 84), 0u);
    EXPECT_EQ(view.at(16, 101), BLUE);

    // left 10: the background moves by trunc(7.5) = 7, the tiles by 10.
    view.clear();
    t.map.draw_tiles(view.s, sheet.set(), 10, 100, 320, 240);
    EXPECT_EQ(view.at(9, 85), RED);
    EXPECT_EQ(view.at(8, 85), 0u);
    EXPECT_EQ(view.at(10, 85), 0u);
    EXPECT_EQ(view.at(5, 60), GREEN);
    EXPECT_EQ(view.at(6, 60), 0u);

    // left -10: truncation toward zero moves the background 7 to the right.
    view.clear();
    t.map.draw_tiles(view.s, sheet.set(), -10, 0, 320, 240);
    EXPECT_EQ(view.at(7, 160), RED);
    EXPECT_EQ(view.at(6, 160), 0u);
    EXPECT_EQ(view.at(10, 160), GREEN);
}

TEST(MapDraw, BackgroundKindsAndTheWave) {
    struct Case {
        int background;
        int row;
        int phase;
        int tick;
        int shown;
    };
    const Case cases[] = {
        {0, 9, 0, 0, -1},   {0, 10, 0, 0, 294}, {0, 11, 0, 0, 314}, {0, 17, 0, 0, 314},
        {1, 10, 0, 0, 295}, {1, 12, 0, 0, 315},
        {2, 10, 0, 0, 335}, {2, 11, 0, 0, 275}, {2, 12, 0, 0, 275}, {2, 13, 0, 0, 275},
        {2, 14, 0, 0, 275}, {2, 15, 0, 0, 275},
        // Rows 16 and 17 ((r & 6) == 0) carry the wave.
        {2, 16, 0, 0, 316}, {2, 17, 0, 7, 317}, {2, 16, 0, 24, 338}, {2, 16, 1, 0, 338},
        {2, 16, 1, 12, 359}, {2, 16, 1, 20, 379}, {2, 16, 1, 24, 379}, {2, 16, 2, 0, 316},
        {2, 17, 7, 24, 316},
        {3, 10, 0, 0, -1},  {-1, 12, 0, 0, -1},
    };
    TestSheet sheet;
    sheet.fill_with_ids();
    TextMap t(empty_map_text(1, 10));
    ASSERT_EQ(t.map.get_height(), 18);
    Canvas view(16, 18 * 16);
    for (const Case& c : cases) {
        SCOPED_TRACE("background " + std::to_string(c.background) + " row " + std::to_string(c.row) +
                     " phase " + std::to_string(c.phase) + " tick " + std::to_string(c.tick));
        t.map.background = c.background;
        t.map.anim_phase = c.phase;
        t.map.anim_tick = c.tick;
        view.clear();
        t.map.draw_tiles(view.s, sheet.set(), 0, 0, 16, 18 * 16);
        EXPECT_EQ(view.tile(0, 16 * c.row), c.shown);
    }
}

TEST(MapDraw, DoorHalvesSlideApartByTheirOpening) {
    // Column j of each half is marked with j, so the drawn part shows.
    TestSheet sheet;
    for (int j = 0; j < 16; j++)
        for (int y = 0; y < 16; y++) {
            sheet.pixel(TILE_DOOR_LEFT, j, y, 0x110000u | (Uint32)j);
            sheet.pixel(TILE_DOOR_RIGHT, j, y, 0x220000u | (Uint32)j);
        }
    TextMap t("2 1 114 115\n14 0\n0\n");
    Door* door = t.map.doors.at(0);
    ASSERT_NE(door, nullptr);
    Canvas view(32, 16);

    // Open at 14: two columns of each half remain, 28 pixels apart.
    t.map.draw_tiles(view.s, sheet.set(), 0, 128, 32, 16);
    EXPECT_EQ(view.at(0, 8), 0x110000u | 14);
    EXPECT_EQ(view.at(1, 8), 0x110000u | 15);
    for (int x = 2; x < 30; x++) EXPECT_EQ(view.at(x, 8), 0u) << "gap at " << x;
    EXPECT_EQ(view.at(30, 8), 0x220000u | 0);
    EXPECT_EQ(view.at(31, 8), 0x220000u | 1);

    // Closed: both halves whole.
    door->opening = 0;
    view.clear();
    t.map.draw_tiles(view.s, sheet.set(), 0, 128, 32, 16);
    for (int j = 0; j < 16; j++) {
        EXPECT_EQ(view.at(j, 8), 0x110000u | (Uint32)j);
        EXPECT_EQ(view.at(16 + j, 8), 0x220000u | (Uint32)j);
    }

    // The file may ask for at most 16: then nothing of the door is drawn,
    // never a strip of the sheet.
    door->opening = 16;
    view.clear();
    t.map.draw_tiles(view.s, sheet.set(), 0, 128, 32, 16);
    for (int x = 0; x < 32; x++) EXPECT_EQ(view.at(x, 8), 0u);
}

TEST(MapDraw, SwitchesShowTheLitPictureWhileLit) {
    TestSheet sheet;
    sheet.fill_with_ids();
    TextMap t("4 1 117 137 157 0\n0\n");
    Switch* first = t.map.switches.at(0);
    ASSERT_NE(first, nullptr);
    first->lit = 16;
    // A switch tile the loader did not meet has no record: not drawn.
    t.map.grid[8 * 4 + 3] = 118;
    Canvas view(64, 16);
    t.map.draw_tiles(view.s, sheet.set(), 0, 128, 64, 16);
    EXPECT_EQ(view.tile(0, 0), 116 + 140);
    EXPECT_EQ(view.tile(16, 0), 136);
    EXPECT_EQ(view.tile(32, 0), 156);
    EXPECT_EQ(view.tile(48, 0), -1);
}

TEST(MapDraw, SmokePuffPictureAndFadeFollowItsAge) {
    TestSheet sheet;
    sheet.fill(272, RED);
    sheet.fill(273, GREEN);
    sheet.fill(274, BLUE);
    TextMap t(empty_map_text(2, 1));
    Canvas view(16, 16);

    struct Case {
        int age;
        Uint32 channel_mask;
        int alpha;  // (255 - age)^2 / 255
    };
    const Case cases[] = {{0, RED, 255}, {8, GREEN, 239}, {16, BLUE, 223}, {24, RED, 209}};
    for (const Case& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age));
        t.map.smoke.clear();
        add_puff(t.map, 0, 0, c.age);
        view.clear();
        t.map.draw_tiles(view.s, sheet.set(), 0, 0, 16, 16);
        Uint32 p = view.at(5, 5);
        EXPECT_EQ(p & ~c.channel_mask, 0u);
        int level = (int)((p & c.channel_mask) / (c.channel_mask & -c.channel_mask));
        // Blending on black: the level is the alpha, give or take SDL's rounding.
        EXPECT_NEAR(level, c.alpha, 1);
    }
}

TEST(MapDraw, SmokePuffsStampOverEarlierPuffsEvenOffTheWindow) {
    // The puff picture is never cleared between puffs of one drawing, and
    // puffs outside the window still leave their stamp on it.
    TestSheet sheet;
    sheet.pixel(272, 0, 0, RED);
    sheet.pixel(273, 0, 0, GREEN);
    sheet.pixel(273, 1, 0, GREEN);
    struct Puff {
        bool visible;
        int age;  // 0: picture 272 fully opaque; 8: picture 273
    };
    struct Case {
        const char* name;
        std::vector<Puff> puffs;
        Uint32 first;   // pixel (0, 0)
        Uint32 second;  // pixel (1, 0)
    };
    const Case cases[] = {
        {"hidden 273 then 272", {{false, 8}, {true, 0}}, RED, GREEN},
        {"272, 273 hidden, then 272", {{false, 0}, {false, 8}, {true, 0}}, RED, GREEN},
        {"273 hidden twice around 272", {{false, 8}, {false, 0}, {false, 8}, {true, 0}}, RED, GREEN},
        {"272 shown, 273 hidden after it", {{true, 0}, {false, 8}}, RED, 0},
        {"272 alone", {{true, 0}}, RED, 0},
    };
    TextMap t(empty_map_text(2, 1));
    Canvas view(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.map.smoke.clear();
        for (const Puff& p : c.puffs) add_puff(t.map, p.visible ? 0 : 100, 0, p.age);
        view.clear();
        t.map.draw_tiles(view.s, sheet.set(), 0, 0, 16, 16);
        EXPECT_EQ(view.at(0, 0), c.first);
        EXPECT_EQ(view.at(1, 0), c.second);
    }
}

TEST(MapDraw, AnimatedTileRules) {
    struct Case {
        int stored;
        int tick;
        int phase;
        int shown;
    };
    const Case cases[] = {
        {-1, 0, 0, -1},
        {110, 8, 0, 110},  {110, 9, 0, 112},  {110, 16, 0, 112}, {110, 17, 0, 111},
        {64, 8, 3, 64},    {64, 9, 3, 65},    {64, 17, 3, 66},
        {67, 0, 0, 67},    {67, 0, 1, 69},    {68, 24, 5, 70},   {68, 24, 6, 68},
        {26, 12, 1, 26},   {26, 13, 0, 24},   {26, 13, 1, 25},
        {146, 12, 0, 146}, {146, 13, 2, 144}, {146, 13, 3, 145},
        {27, 0, 2, 27},    {27, 0, 3, 28},    {147, 0, 7, 148},
        {115, 0, 3, 115},  {115, 0, 4, -1},   {130, 24, 7, -1},
        {32, 0, 3, 32},    {32, 0, 4, 30},    {33, 0, 5, 31},    {36, 0, 6, 34}, {37, 0, 7, 35},
        {422, 0, 4, 420},  {423, 0, 4, 421},  {423, 0, 0, 423},
        {162, 0, 4, 160},  {163, 0, 4, 161},  {166, 0, 4, 164}, {167, 0, 7, 165}, {167, 0, 1, 167},
        // The pulse: hidden, 79, 78, 77, 76, 77, 78, 79, one step per half phase.
        {76, 12, 0, -1},   {76, 13, 0, 79},   {76, 0, 1, 78},    {76, 24, 1, 77},
        {76, 0, 2, 76},    {76, 13, 2, 77},   {76, 0, 3, 78},    {76, 13, 3, 79}, {76, 0, 4, -1},
        {150, 0, 0, -1},   {150, 13, 0, 153}, {150, 0, 1, 152},  {150, 13, 1, 151},
        {150, 0, 6, 150},  {150, 13, 6, 151}, {150, 0, 7, 152},  {150, 13, 7, 153},
        {0, 20, 5, 0},     {499, 20, 5, 499},
    };
    TextMap t(empty_map_text(1, 1));
    for (const Case& c : cases) {
        t.map.anim_tick = c.tick;
        t.map.anim_phase = c.phase;
        EXPECT_EQ(t.map.animated_tile(c.stored), c.shown)
            << "tile " << c.stored << " tick " << c.tick << " phase " << c.phase;
    }
}

TEST(MapDraw, AnimatedTilesAreDrawnAndHiddenOnesAreNot) {
    TestSheet sheet;
    sheet.fill_with_ids();
    TextMap t("2 1 111 116\n0\n");  // ball stand 110 and tile 115
    Canvas view(32, 16);
    t.map.anim_tick = 17;
    t.map.anim_phase = 4;
    t.map.draw_tiles(view.s, sheet.set(), 0, 128, 32, 16);
    EXPECT_EQ(view.tile(0, 0), 111);
    EXPECT_EQ(view.tile(16, 0), -1);
}

TEST(MapDraw, EnemiesAreDrawnOnlyInsideTheirKindsWindow) {
    TestSheet sheet;
    sheet.fill_with_ids();
    TextMap t(empty_map_text(4, 1));
    Canvas view(64, 64);

    // A bullet at pixel (16, 16): its picture's top-left is (8, 8).
    Enemy* bullet = add_enemy(t.map, ENEMY_BULLET, 8192, 8192, 1);
    t.map.draw(view.s, sheet.set(), 0, 0, 64, 64);
    EXPECT_EQ(view.tile(8, 8), ENEMY_BULLET_SPRITE);
    // The bounds are strict: with w = h = 16 it is left out although its
    // picture would reach into the window.
    view.clear();
    t.map.draw(view.s, sheet.set(), 0, 0, 16, 16);
    EXPECT_EQ(view.tile(8, 8), -1);
    view.clear();
    t.map.draw(view.s, sheet.set(), 0, 0, 17, 17);
    EXPECT_EQ(view.tile(8, 8), ENEMY_BULLET_SPRITE);
    // Left out as the one enemy a probe asks to skip.
    view.clear();
    t.map.draw(view.s, sheet.set(), 0, 0, 64, 64, bullet);
    EXPECT_EQ(view.tile(8, 8), -1);
    t.map.enemies.remove(bullet);
    delete bullet;

    // A burst is drawn by its top-left; its window ends strictly at left + w.
    Enemy* burst = add_enemy(t.map, ENEMY_BULLET_BURST, 20, 20, 1);
    t.map.draw(view.s, sheet.set(), 0, 0, 21, 21);
    EXPECT_EQ(view.tile(20, 20), 240);
    view.clear();
    t.map.draw(view.s, sheet.set(), 0, 0, 20, 20);
    EXPECT_EQ(view.tile(20, 20), -1);
    view.clear();
    t.map.draw(view.s, sheet.set(), 35, 35, 20, 20);  // left - 16 = 19 < 20
    EXPECT_EQ(view.tile(0, 0), 240);
    t.map.enemies.remove(burst);
    delete burst;

    // Cannons have no picture but their grid tile.
    add_enemy(t.map, ENEMY_CANNON, 16, 128, 4);
    view.clear();
    t.map.draw(view.s, sheet.set(), 0, 128, 64, 16);
    for (int x = 0; x < 64; x += 4) EXPECT_EQ(view.tile(x, 8), -1);
}

TEST(MapDraw, WindowShowsExactlyItsPartOfTheWholeMap) {
    // Cells are skipped before blitting when they lie outside the window;
    // every window must still show precisely its cut of the full picture.
    TestSheet sheet;
    sheet.fill_with_ids();
    std::string text = "7 5\n";
    for (int i = 0; i < 35; i++) text += std::to_string(i + 1) + " ";
    TextMap t(text + "\n0 3\n");
    ASSERT_EQ(t.map.background, 3);  // no background: the grid alone
    const int margin = 64;
    Canvas whole(7 * 16 + 2 * margin, 13 * 16 + 2 * margin);
    t.map.draw_tiles(whole.s, sheet.set(), -margin, -margin, whole.s->w, whole.s->h);

    struct Window {
        int left, top, w, h;
    };
    const Window windows[] = {
        {0, 128, 16, 16}, {5, 131, 20, 17}, {-20, 121, 30, 30}, {100, 180, 40, 40},
        {37, 150, 1, 1},  {-70, -70, 60, 60}, {111, 207, 5, 5}, {-3, 0, 64, 64},
        {15, 143, 2, 2},  {16, 144, 17, 17},
    };
    for (const Window& win : windows) {
        SCOPED_TRACE("window " + std::to_string(win.left) + "," + std::to_string(win.top) + " " +
                     std::to_string(win.w) + "x" + std::to_string(win.h));
        Canvas view(win.w, win.h);
        t.map.draw_tiles(view.s, sheet.set(), win.left, win.top, win.w, win.h);
        int wrong = 0;
        for (int y = 0; y < win.h; y++)
            for (int x = 0; x < win.w; x++) {
                int wx = x + win.left + margin, wy = y + win.top + margin;
                bool inside = wx >= 0 && wy >= 0 && wx < whole.s->w && wy < whole.s->h;
                Uint32 expected = inside ? whole.at(wx, wy) : 0u;
                wrong += view.at(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}
