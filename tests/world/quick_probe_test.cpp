// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "world/stress_level.h"
#include "world/tile_effect.h"
#include "world/world_fixture.h"

// The quick probes must give exactly the answers of the whole 64x64
// drawings, on any sheet: replays depend on it.

namespace {

struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed) {}
    int next(int n) {
        s = s * 1103515245u + 12345u;
        return (int)((s >> 8) % (uint32_t)n);
    }
    int range(int lo, int hi) { return lo + next(hi - lo + 1); }
};

constexpr Uint32 VALUES[] = {0xFFFFFF, 0x000001, 0x808080, 0x010000};

void paint_dots(TestSheet& sheet, int t, int percent, Lcg& rng) {
    for (int y = 0; y < TILE_SIZE; y++)
        for (int x = 0; x < TILE_SIZE; x++)
            if (rng.next(100) < percent) sheet.pixel(t, x, y, VALUES[rng.next(4)]);
}

void paint_disc(TestSheet& sheet, int t, int r) {
    for (int y = 0; y < TILE_SIZE; y++)
        for (int x = 0; x < TILE_SIZE; x++)
            if ((x - 8) * (x - 8) + (y - 8) * (y - 8) <= r * r) sheet.pixel(t, x, y, 0xFFFFFF);
}

// A 320x400 sheet of the probes' format for tiles that are not plain keyed
// copies: without colour key (alpha -1), or keyed and blended by alpha.
struct OddSheet {
    SDL_Surface* surface;
    explicit OddSheet(int alpha) {
        surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 400, 32, 0, 0, 0, 0);
        if (alpha >= 0) {
            SDL_SetColorKey(surface, SDL_SRCCOLORKEY, 0);
            SDL_SetAlpha(surface, SDL_SRCALPHA, (Uint8)alpha);
        }
        Lcg rng(77);
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 320; x++)
                if (rng.next(100) < 40)
                    ((Uint32*)((Uint8*)surface->pixels + y * surface->pitch))[x] =
                        VALUES[rng.next(4)];
    }
    ~OddSheet() { SDL_FreeSurface(surface); }
    // Tile t of the set now comes from this sheet.
    void lend(TestSheet& set, int t) const {
        delete set.tiles[t];
        set.tiles[t] = new Tile(surface, tile_cell_x(t), tile_cell_y(t), TILE_SIZE, TILE_SIZE);
    }
};

const int ANIMATED[] = {110, 64, 67, 68,  26,  146, 27, 147, 115,
                        130, 32, 36, 422, 162, 167, 76, 150};
const int WEAPONS[] = {176, 177, 178, 179, 196, 198, 154, 155, 174, 175, 386, 387, 406, 407};
const int SWITCHES[] = {116, 117, 136, 156};

// Every tile a little solid, the pictures the enemies use in their shapes.
void paint_level_mask(TestSheet& mask, bool game_smoke, Lcg& rng) {
    for (int t = 0; t < TILE_COUNT; t++)
        paint_dots(mask, t, rng.next(4) == 0 ? 0 : rng.range(1, 30), rng);
    mask.fill(5, 0xFFFFFF);
    // Written but black: the unused top byte is not kept by a blit.
    mask.pixel(5, 3, 3, 0xFF000000);
    for (int t : {294, 295, 314, 315, 335, 275, 316, 317, 318, 319, 336, 337, 338, 339, 358, 359,
                  378, 379}) {
        mask.fill(t, 0);
        paint_dots(mask, t, 3, rng);
    }
    mask.fill(ENEMY_BULLET_SPRITE, 0);
    paint_disc(mask, ENEMY_BULLET_SPRITE, 3);
    for (int t = 272; t <= 274; t++) {
        mask.fill(t, 0);
        if (!game_smoke) paint_dots(mask, t, 10, rng);
    }
}

// A 30 x 14 cave: random rock, animated tiles, switches, weapons, doors,
// four tanks on the floor; the door pairs and background as the file wants.
std::string level_text(Lcg& rng) {
    constexpr int W = 30, H = 14;
    int cells[H][W] = {};
    std::string doors;
    for (int r = 0; r < H; r++)
        for (int c = 0; c < W; c++) {
            if (r >= H - 2) {
                cells[r][c] = 6;
                continue;
            }
            if (cells[r][c] != 0 || c == 0 || c == W - 1) continue;
            int roll = rng.next(100);
            int tile = -1;
            if (roll < 6)
                tile = 5;
            else if (roll < 9)
                tile = 6;
            else if (roll < 11)
                tile = 7;
            else if (roll < 16)
                tile = ANIMATED[rng.next(sizeof ANIMATED / sizeof *ANIMATED)];
            else if (roll < 18)
                tile = SWITCHES[rng.next(4)];
            else if (roll < 20)
                tile = WEAPONS[rng.next(sizeof WEAPONS / sizeof *WEAPONS)];
            else if (roll < 22 && c + 1 < W - 1 && cells[r][c + 1] == 0) {
                cells[r][c + 1] = TILE_DOOR_RIGHT + 1;
                tile = TILE_DOOR_LEFT;
            }
            if (tile >= 0) cells[r][c] = tile + 1;
        }
    std::string text = std::to_string(W) + " " + std::to_string(H) + "\n";
    for (int r = 0; r < H; r++) {
        for (int c = 0; c < W; c++) {
            text += std::to_string(cells[r][c]) + " ";
            if (cells[r][c] == TILE_DOOR_LEFT + 1)
                doors +=
                    std::to_string(rng.range(0, 14)) + " " + std::to_string(rng.range(0, 3)) + "\n";
        }
        text += "\n";
    }
    text += doors + "4\n";
    for (int i = 0; i < 4; i++)
        text += std::to_string(3 + 7 * i) + " " + std::to_string(H - 3 + MAP_SKY_ROWS) + " " +
                std::to_string(i) + "\n";
    return text + std::to_string(rng.range(0, 2)) + "\n";
}

template <typename T>
std::vector<T> items(const List<T>& list) {
    std::vector<T> out;
    for (ListNode<T>* n = list.head; n != nullptr; n = n->next) out.push_back(*n->data);
    return out;
}

// The records are plain ints without padding.
template <typename T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

::testing::AssertionResult same_play(const Map& a, const Map& b) {
    if (!same(items(a.enemies), items(b.enemies)))
        return ::testing::AssertionFailure() << "enemies differ";
    if (!same(items(a.smoke), items(b.smoke)))
        return ::testing::AssertionFailure() << "smoke differs";
    if (!same(items(a.smoke_sources), items(b.smoke_sources)))
        return ::testing::AssertionFailure() << "smoke sources differ";
    if (!same(items(a.doors), items(b.doors)))
        return ::testing::AssertionFailure() << "doors differ";
    if (!same(items(a.switches), items(b.switches)))
        return ::testing::AssertionFailure() << "switches differ";
    if (std::memcmp(a.grid, b.grid, sizeof(int) * a.width * a.height) != 0)
        return ::testing::AssertionFailure() << "grids differ";
    return ::testing::AssertionSuccess();
}

// The point Map::bullet_hit measures a record against.
void reference_point(const Enemy& e, int& x, int& y) {
    if (e.kind == ENEMY_BULLET) {
        x = e.x / 512;
        y = e.y / 512;
    } else if (e.kind == ENEMY_CANNON || e.kind == ENEMY_FAST_CANNON || e.kind == ENEMY_TURRET ||
               e.kind == ENEMY_SMART_TURRET) {
        x = e.x + 8;
        y = e.y + 8;
    } else {
        x = e.x;
        y = e.y;
    }
}

int count_kind(const Map& map, int kind, int state) {
    int n = 0;
    for (ListNode<Enemy>* node = map.enemies.head; node != nullptr; node = node->next)
        n += node->data->kind == kind && node->data->state == state;
    return n;
}

int count_kind(const Map& map, int kind) {
    int n = 0;
    for (ListNode<Enemy>* node = map.enemies.head; node != nullptr; node = node->next)
        n += node->data->kind == kind;
    return n;
}

struct Twins {
    TempDir dir;
    Map quick;
    Map checked;
    explicit Twins(const std::string& text)
        : quick(dir.write("a.map", text).c_str()), checked(dir.write("b.map", text).c_str()) {
        checked.probe_method = ProbeMethod::cross_check;
    }
    template <typename F>
    void both(F f) {
        f(quick);
        f(checked);
    }
};

// One frame of both maps with the same random draws; the smoke must take
// exactly as many draws in both.
::testing::AssertionResult cycle_both(Twins& t, unsigned seed, int sx, int sy, int vx, int vy,
                                      Tile** mask) {
    CosmeticRandom after_quick(seed), after_checked(seed);
    t.quick.cycle(sx, sy, vx, vy, mask, after_quick);
    t.checked.cycle(sx, sy, vx, vy, mask, after_checked);
    if (after_quick != after_checked) return ::testing::AssertionFailure() << "random draws differ";
    return same_play(t.quick, t.checked);
}

struct Sheet {
    bool game_smoke;  // black puffs, as in the game
    bool odd_tiles;   // tiles without colour key, and blended ones
    bool big_bullet;  // a bullet picture larger than a cell
};

// Bullets crossing everything, ship shots, doors and switches, smoke: 300
// frames of a quick map beside one that goes by the whole drawings and
// checks every probe of its passes both ways.
void run_busy_level(const Sheet& sheet, uint32_t seed, ProbeStats& quick, ProbeStats& checked,
                    int& bursts_started) {
    Lcg rng(seed);
    TestSheet mask;
    const bool game_smoke = sheet.game_smoke;
    paint_level_mask(mask, game_smoke, rng);
    OddSheet unkeyed(-1), blended(128);
    if (sheet.odd_tiles) {
        unkeyed.lend(mask, 6);
        unkeyed.lend(mask, 64);
        blended.lend(mask, 7);
        blended.lend(mask, 26);
    }
    if (sheet.big_bullet) {
        delete mask.tiles[ENEMY_BULLET_SPRITE];
        mask.tiles[ENEMY_BULLET_SPRITE] = new Tile(mask.surface, tile_cell_x(ENEMY_BULLET_SPRITE),
                                                   tile_cell_y(ENEMY_BULLET_SPRITE), 18, 18);
    }
    Twins t(level_text(rng));
    ASSERT_TRUE(same_play(t.quick, t.checked));
    const int map_w = t.quick.width * 16, map_h = t.quick.height * 16;
    bursts_started = 0;
    int sx = map_w / 2, sy = map_h / 2;
    for (int frame = 0; frame < 300; frame++) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // New bullets anywhere, a few just off the map, some still arming.
        int fresh = count_kind(t.quick, ENEMY_BULLET) < 120 ? rng.next(5) : 0;
        for (int i = 0; i < fresh; i++) {
            int x = rng.range(-20, map_w + 20) * 512 + rng.next(512);
            int y = rng.range(100, map_h + 10) * 512 + rng.next(512);
            int vx = rng.range(-900, 900), vy = rng.range(-900, 900);
            const int states[] = {0, 0, 0, 1, 2, 8, 12};
            int state = states[rng.next(7)];
            t.both([&](Map& m) {
                Enemy* b = add_enemy(m, ENEMY_BULLET, x, y, 1, state);
                b->vx = vx;
                b->vy = vy;
            });
        }
        // Ship shots at whatever stands near a random record.
        if (frame % 3 == 0 && !t.quick.enemies.is_empty()) {
            const Enemy* target = t.quick.enemies.at(rng.next(t.quick.enemies.length()));
            int px, py;
            reference_point(*target, px, py);
            px += rng.range(-4, 4);
            py += rng.range(-4, 4);
            int power = 1 << rng.next(3);
            t.both([&](Map& m) { m.bullet_hit(px, py, power); });
        }
        if (frame % 23 == 5) t.both([](Map& m) { m.toggle_ball_doors(); });
        if (frame % 11 == 3 && !t.quick.switches.is_empty()) {
            const Switch* s = t.quick.switches.at(rng.next(t.quick.switches.length()));
            t.both([&](Map& m) { m.press_switch(16 * s->x + 8, 16 * s->y + 8); });
        }
        if (frame % 4 == 0) {
            int x = rng.range(0, map_w) * 512, y = rng.range(100, map_h) * 512;
            int age = game_smoke ? rng.range(0, 255) : rng.range(-30, 255);
            t.both([&](Map& m) { m.smoke.add(new SmokeParticle{x, y, 30, -60, 0, -100, age}); });
        }
        // The ship sweeps the cave, so weapons turn, lead and fire.
        int nx = map_w / 2 + (int)(map_w * 0.45 * std::sin(frame * 0.031));
        int ny = map_h / 2 + (int)(map_h * 0.3 * std::sin(frame * 0.047 + 1.0));
        int vx = (nx - sx) * 512, vy = (ny - sy) * 512;
        sx = nx;
        sy = ny;
        ASSERT_TRUE(cycle_both(t, 1000u + frame, sx, sy, vx, vy, mask.set()));
        ASSERT_EQ(t.checked.probe_stats.disagreements, 0);
        bursts_started += count_kind(t.quick, ENEMY_BULLET, -1);
    }
    quick = t.quick.probe_stats;
    checked = t.checked.probe_stats;
}

}  // namespace

TEST(QuickProbe, BusyLevelPlaysExactlyAsWithTheWholeDrawings) {
    enum Way { MASKS, CLIPPED, FULL };
    struct Case {
        const char* name;
        Sheet sheet;
        uint32_t seed;
        Way mostly;  // how most quick answers come about
    };
    const Case cases[] = {
        // Black smoke masks as in the game: the bit masks answer nearly all.
        {"game-like sheet", {true, false, false}, 1, MASKS},
        {"game-like sheet, other level", {true, false, false}, 2, MASKS},
        // Solid puffs, tiles without colour key and blended ones: many
        // answers must be drawn, and still agree.
        {"awkward sheet", {false, true, false}, 3, CLIPPED},
        // A bullet picture the masks cannot hold: the whole drawings.
        {"big bullet", {true, false, true}, 4, FULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeStats quick, checked;
        int bursts = 0;
        run_busy_level(c.sheet, c.seed, quick, checked, bursts);
        if (HasFatalFailure()) return;
        EXPECT_EQ(checked.disagreements, 0);
        // Bullets did burst, answers nothing reads were skipped, and the
        // quick answers took the way the sheet calls for.
        EXPECT_GT(bursts, 300);
        EXPECT_GT(quick.skipped, 5000);
        EXPECT_GT(checked.full, 20000);
        long long answered = quick.masks + quick.clipped + quick.full;
        long long by_way[] = {quick.masks, quick.clipped, quick.full};
        EXPECT_GT(answered, 3000);
        EXPECT_GT(by_way[c.mostly], answered / 8);
        // Bullets passing turrets and tanks are drawn.
        if (c.mostly != FULL) {
            EXPECT_GT(quick.clipped, 50);
        }
    }
}

TEST(QuickProbe, StressLevelPlaysExactlyAsWithTheWholeDrawings) {
    // The ship flies along the ceiling, so turrets turn and fire and their
    // bullets leave through the turrets' own pictures.
    TestSheet mask;
    stress::paint_mask(mask);
    Twins t(stress::map_text());
    t.both([](Map& m) {
        stress::add_bullets(m, 100);
        stress::reset_smoke(m);
    });
    for (int frame = 0; frame < 200; frame++) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        int sx = 100 + 4 * frame, sy = 190;
        ASSERT_TRUE(cycle_both(t, 7u + frame, sx, sy, 2048, 0, mask.set()));
    }
    EXPECT_EQ(t.checked.probe_stats.disagreements, 0);
    EXPECT_GT(t.quick.probe_stats.clipped, 50);
    EXPECT_GT(t.quick.probe_stats.masks, 10000);
}

TEST(QuickProbe, SweptBulletsAndTanksSeeWhatTheWholeDrawingShows) {
    // A small scene of everything that changes a probe picture: a door at
    // each opening, a lit and a dark switch, animated tiles, a background
    // with its wave, a tile without colour key that blacks out what lies
    // under it, a tile cut off by its sheet's edge, pixels whose only
    // colour is the unused top byte, and puffs whose picture is black but
    // for one stamped from a tank barrel (a negative age). At every bullet
    // position and tank position quick and whole drawing agree.
    Lcg rng(9);
    TestSheet mask;
    for (int t : {335, 275, 316, 317, 318, 319, 336, 337, 338, 339, 358, 359, 378, 379})
        paint_dots(mask, t, 35, rng);
    for (int x = 0; x < TILE_SIZE; x++)
        for (int y = 0; y < TILE_SIZE; y++) {
            if ((x * 7 + y * 3) % 5 == 0) mask.pixel(TILE_DOOR_LEFT, x, y, 0xFFFFFF);
            if ((x * 5 + y) % 4 == 0) mask.pixel(TILE_DOOR_RIGHT, x, y, 0x000001);
        }
    mask.fill(5, 0xFFFFFF);
    for (int i = 0; i < TILE_SIZE; i++) mask.pixel(5, i, (i * 5) % 16, 0xFF000000);
    for (int t : {110, 111, 112, 64, 65, 66, 116, 256}) paint_dots(mask, t, 25, rng);
    paint_dots(mask, 19, 50, rng);
    paint_disc(mask, ENEMY_BULLET_SPRITE, 3);
    paint_disc(mask, 271, 5);
    OddSheet unkeyed(-1);
    unkeyed.lend(mask, 6);
    delete mask.tiles[8];
    mask.tiles[8] = new Tile(mask.surface, 312, 0, TILE_SIZE, TILE_SIZE);

    TextMap t(
        "6 10\n"
        "6 114 115 117 0 9\n"
        "7 0 111 0 65 0\n"
        "0 0 0 0 0 0\n0 0 0 0 0 0\n"
        "7 7 0 7 0 7\n"
        "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
        "7 0 7 7 0 7\n0 0 0 0 0 0\n"
        "7 1\n0\n2\n");
    ASSERT_EQ(t.map.doors.length(), 1);
    ASSERT_EQ(t.map.switches.length(), 1);
    t.map.smoke.add(new SmokeParticle{40 * 512, 150 * 512, 0, 0, 0, 0, -8});
    t.map.smoke.add(new SmokeParticle{60 * 512, 200 * 512, 0, 0, 0, 0, 3});
    SDL_Surface* a = make_canvas(64, 64);
    SDL_Surface* b = make_canvas(64, 64);
    Enemy bullet;
    bullet.kind = ENEMY_BULLET;
    bullet.sprite = ENEMY_BULLET_SPRITE;
    Enemy tank;
    tank.kind = ENEMY_TANK;

    int hits = 0, misses = 0, bullet_probes = 0, grounds_seen = 0, tank_probes = 0;
    for (int opening : {0, 1, 7, 14, 15, 16})
        for (int lit : {0, 3})
            for (int tick : {0, 13}) {
                SCOPED_TRACE(testing::Message()
                             << "opening " << opening << " lit " << lit << " tick " << tick);
                t.map.doors.at(0)->opening = opening;
                t.map.switches.at(0)->lit = lit;
                t.map.anim_tick = tick;
                t.map.anim_phase = tick == 0 ? 0 : 5;
                for (int y = 124; y < 300; y += 7)
                    for (int x = -8; x <= 104; x++) {
                        bullet.x = x * 512 + 100;
                        bullet.y = y * 512 + 300;
                        bool whole = t.map.bullet_collides(&bullet, mask.set(), a, b);
                        ASSERT_EQ(t.map.quick_bullet_collides(&bullet, mask.set(), a, b), whole)
                            << "bullet at " << x << "," << y;
                        (whole ? hits : misses)++;
                        bullet_probes++;
                    }
                if (lit != 0 || tick != 0) continue;
                for (int y = 110; y < 290; y += 5)
                    for (int x = -4; x <= 100; x += 2) {
                        tank.x = x;
                        tank.y = y;
                        int gl, gr, qgl, qgr;
                        bool wl, wr, qwl, qwr;
                        t.map.probe_ground(&tank, mask.set(), b, gl, gr, wl, wr);
                        t.map.quick_probe_ground(&tank, mask.set(), b, qgl, qgr, qwl, qwr);
                        ASSERT_EQ(qgl, gl) << "tank at " << x << "," << y;
                        ASSERT_EQ(qgr, gr) << "tank at " << x << "," << y;
                        ASSERT_EQ(qwl, wl) << "tank at " << x << "," << y;
                        ASSERT_EQ(qwr, wr) << "tank at " << x << "," << y;
                        grounds_seen += gl != 19;
                        tank_probes++;
                    }
            }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    // Both answers were common; the puff made some probes draw.
    EXPECT_GT(hits, bullet_probes / 10);
    EXPECT_GT(misses, bullet_probes / 10);
    EXPECT_GT(grounds_seen, tank_probes / 10);
    EXPECT_GT(t.map.probe_stats.clipped, 500);
    EXPECT_GT(t.map.probe_stats.masks, bullet_probes / 2);
}

TEST(TileEffects, LearnWhatABlitWritesAndNoticeARepaintedSheet) {
    TestSheet keyed;
    keyed.pixel(10, 2, 0, 0xFFFFFF);
    keyed.pixel(10, 15, 3, 0x000001);
    keyed.pixel(10, 7, 9, 0xFF000000);  // written, but black once blitted
    OddSheet unkeyed(-1), blended(128);
    unkeyed.lend(keyed, 11);
    blended.lend(keyed, 12);
    TileEffects effects(SDL_SWSURFACE);

    const TileEffect* fx = effects.of(keyed.set(), 10);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->exact);
    EXPECT_FALSE(fx->blank);
    EXPECT_EQ(fx->cover[0], 1u << 2);
    EXPECT_EQ(fx->cover[3], 1u << 15);
    EXPECT_EQ(fx->cover[9], 1u << 7);
    EXPECT_EQ(fx->solid[9], 0u);
    EXPECT_EQ(fx->solid[3], 1u << 15);
    EXPECT_EQ(fx->solid_left, 2);
    EXPECT_EQ(fx->solid_right, 16);
    EXPECT_EQ(fx->solid_top, 0);
    EXPECT_EQ(fx->solid_bottom, 4);

    // Without a colour key every pixel is written, black ones included.
    const TileEffect* plain = effects.of(keyed.set(), 11);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->exact);
    for (int y = 0; y < TILE_SIZE; y++) EXPECT_EQ(plain->cover[y], 0xFFFFu);
    EXPECT_NE(plain->solid[0], 0xFFFFu);
    // A blend depends on what lies under it: no masks can stand for it.
    const TileEffect* mixed = effects.of(keyed.set(), 12);
    ASSERT_NE(mixed, nullptr);
    EXPECT_FALSE(mixed->exact);
    // An empty cell changes nothing.
    const TileEffect* empty = effects.of(keyed.set(), 13);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->blank);
    EXPECT_EQ(empty->solid_left, empty->solid_right);

    // Repainted: seen at the next frame, not within this one.
    keyed.pixel(10, 2, 0, 0);
    EXPECT_EQ(effects.of(keyed.set(), 10)->cover[0], 1u << 2);
    effects.next_frame();
    EXPECT_EQ(effects.of(keyed.set(), 10)->cover[0], 0u);
    // So is a new colour key: black is now drawn, white is not.
    SDL_SetColorKey(keyed.surface, SDL_SRCCOLORKEY, 0xFFFFFF);
    effects.next_frame();
    EXPECT_EQ(effects.of(keyed.set(), 10)->cover[0], 0xFFFFu);
    // A tile larger than a cell is not described.
    Tile wide(keyed.surface, 0, 0, 17, 16);
    Tile* set[TILE_COUNT] = {};
    set[0] = &wide;
    EXPECT_EQ(effects.of(set, 0), nullptr);
    EXPECT_EQ(effects.of(set, 1), nullptr);
}

TEST(QuickProbe, BulletsPassingEveryKindOfRecordSeeWhatTheWholeDrawingShows) {
    // A bullet as large as its cell looks at all of its 16x16 picture; it
    // is swept past a turret, a smart turret, a tank, a wreck, a burst and
    // a still bullet at every other pixel, up to where each can no longer
    // reach it.
    Lcg rng(21);
    TestSheet mask;
    for (int t = 0; t < TILE_COUNT; t++) paint_dots(mask, t, 30, rng);
    mask.fill(ENEMY_BULLET_SPRITE, 0xFFFFFF);
    TextMap t(
        "12 8\n"
        "0 0 0 0 0 0 0 0 0 0 0 0\n0 0 156 0 0 0 0 0 388 0 0 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0\n"
        "0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0\n"
        "2\n2 13 1\n8 13 3\n-1\n");
    t.map.enemies.at(0)->aim = 100;
    t.map.enemies.at(1)->aim = 30;
    t.map.enemies.at(3)->kind = ENEMY_TANK_WRECK;
    t.map.enemies.at(3)->state = 20;
    add_enemy(t.map, ENEMY_BULLET_BURST, 90, 170, 1, 9);
    add_enemy(t.map, ENEMY_BULLET, 150 * 512, 180 * 512, 1);
    SDL_Surface* a = make_canvas(64, 64);
    SDL_Surface* b = make_canvas(64, 64);
    Enemy bullet;
    bullet.kind = ENEMY_BULLET;
    bullet.sprite = ENEMY_BULLET_SPRITE;
    int hits = 0, probes = 0;
    for (int y = 100; y <= 260; y += 2)
        for (int x = -20; x <= 210; x += 2) {
            bullet.x = x * 512 + 7;
            bullet.y = y * 512;
            bool whole = t.map.bullet_collides(&bullet, mask.set(), a, b);
            ASSERT_EQ(t.map.quick_bullet_collides(&bullet, mask.set(), a, b), whole)
                << "bullet at " << x << "," << y;
            hits += whole;
            probes++;
        }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    EXPECT_GT(hits, probes / 20);
    EXPECT_LT(hits, probes / 2);
}
