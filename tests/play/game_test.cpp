// SPDX-License-Identifier: GPL-3.0-or-later
// Building a Game, its statistics, paths, the fade, Escape and its sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "play/play_fixture.h"
#include "app/game_sounds.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// A 20x6 cave: walls around, a ball stand in the middle of the floor.
MapText small_cave() {
    MapText m;
    // The stand is at index 10 of the fifth string, so column 10 and file row 4. Each string must
    // be as long as the first, because map_file_text() writes the first row's length as the width
    // of the whole map.
    m.rows = {
        "#..................#",
        "#..................#",
        "#..................#",
        "#..................#",
        "#.........B........#",
        "####################",
    };
    return m;
}

}  // namespace

TEST(GameTest, StartsWithShipAtTheTopBallOnItsStandAndAFadingInView) {
    World world;
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 30, 2);
    ASSERT_TRUE(g->is_valid());
    EXPECT_EQ(g->map->get_width(), 20);
    // The file has 6 rows, and the loaded map has 8 more above them. File row 4 is therefore map
    // row 12 in the ball's position below.
    EXPECT_EQ(g->map->get_height(), 14);
    // Half the map's width, 32 pixels down.
    EXPECT_EQ(g->ship_x, 160 * 512);
    EXPECT_EQ(g->ship_y, 32 * 512);
    EXPECT_EQ(g->ship_angle, 0);
    EXPECT_EQ(g->ship_state, 0);
    // Stand at column 10, row 8 + 4: the ball 6 pixels above that cell.
    EXPECT_EQ(g->ball_x, 10 * 16 * 512);
    // Positions count 512 to a pixel, and 12 * 16 - 6 is pixel 186. The ball's lower contact row
    // is 15 pixels further down, at 201, which is also where the stand's top is drawn: 9 pixels
    // into the cell that starts at 192.
    EXPECT_EQ(g->ball_y, (12 * 16 - 6) * 512);
    EXPECT_EQ(g->ball_state, -32);
    // A fuel unit is worth 96 for ship 2. For ship 0 it is worth 64, as the test of the key
    // bindings expects.
    EXPECT_EQ(g->fuel, 30 * 96);
    EXPECT_EQ(g->fade, 0.0f);
    EXPECT_EQ(g->fade_mode, 1);
    EXPECT_TRUE(g->start_sound_pending);
    ASSERT_EQ(g->star_count, 160);
    for (int i = 0; i < g->star_count; i++) {
        EXPECT_GE(g->star_x[i], 0);
        EXPECT_LT(g->star_x[i], 320);
        EXPECT_GE(g->star_y[i], 1);
        // The rows run from 1 to 160 inclusive, unlike the columns, which run from 0 to 319.
        EXPECT_LE(g->star_y[i], 160);
        EXPECT_GE(g->star_shade[i], 0);
        EXPECT_LT(g->star_shade[i], 255);
    }
}

TEST(GameTest, MapWithoutBallStandPutsTheBallAtTheTopLeft) {
    World world;
    MapText m = small_cave();
    // Only the stand goes; the row keeps its 20 cells so that the map still parses at the same
    // width.
    m.rows[4] = "#..................#";
    world.add_map("nostand.map", m);
    auto g = world.game("nostand.map", 10, 0);
    EXPECT_EQ(g->ball_x, 0);
    // The ball is still placed 6 pixels above its cell, but here the cell is row 0 of the map, so
    // the result is negative.
    EXPECT_EQ(g->ball_y, -6 * 512);
}

TEST(GameTest, MissingTileSheetMakesTheGameInvalidAndIsReportedAtStartUp) {
    for (const char* sheet : {"tiles.pcx", "tiles-mask.pcx"}) {
        // A fresh World for each round writes both sheets again, so exactly one is absent when the
        // Game is built.
        World world;
        world.add_map("cave.map", small_cave());
        EXPECT_EQ(missing_tile_sheet(world.graphics().c_str()), nullptr);
        std::remove(world.dir.file(std::string("graphics/") + sheet).c_str());
        const char* missing = missing_tile_sheet(world.graphics().c_str());
        // This has to stop the test, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(std::string(missing), world.graphics() + sheet);
        auto g = world.game("cave.map", 10, 1);
        EXPECT_FALSE(g->is_valid());
        // Nothing half-built is ever run or drawn.
        Keys none;
        EXPECT_EQ(g->cycle(none.get()), CYCLE_ABORTED);
        SDL_Surface* view = make_view();
        g->draw(view, 320, 240);
        EXPECT_TRUE(same(pixel_at(view, 160, 120), Rgb{0, 0, 0}));
        SDL_FreeSurface(view);
    }
}

TEST(GameTest, MapNamesThatAreNotBareFileNamesGiveTheEmptyMap) {
    World world;
    world.add_map("cave.map", small_cave());
    // A real map one folder up, reachable only by climbing out of maps/.
    write_text_file(world.dir.file("outside.map"), map_file_text(small_cave()));
    std::string long_name(256, 'a');
    // This file has the name that the 256-byte name would become if it were cut to 255 bytes. A
    // width of 0 for the long name thus shows that it is refused, not shortened.
    write_text_file(world.dir.file("maps/" + long_name.substr(0, 255)), map_file_text(small_cave()));
    struct Case {
        std::string name;
        int width;
    } cases[] = {
        {"cave.map", 20},         {"../outside.map", 0}, {"", 0},      {".", 0},
        {"..", 0},                {"sub/cave.map", 0},   {long_name, 0},
        {long_name.substr(0, 255), 20},
    };
    for (const Case& c : cases) {
        auto g = world.game(c.name, 10, 1);
        // A refused name still yields a valid Game; only its map is empty.
        ASSERT_TRUE(g->is_valid());
        EXPECT_EQ(g->map->get_width(), c.width) << c.name.size() << " bytes: " << c.name;
    }
}

TEST(GameTest, StatisticsByKind) {
    World world;
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 10, 0);
    // Five different values, so that two kinds answering with each other's counter would show up.
    g->fuel_used = 11;
    g->fuel = 22;
    g->shots_fired = 33;
    g->shots_hit = 44;
    g->enemies_destroyed = 55;
    const int expected[][2] = {{0, 0}, {1, 11}, {2, 22}, {3, 33}, {4, 44}, {5, 55}, {6, -1}, {-1, -1}};
    for (const auto& e : expected) EXPECT_EQ(g->get_statistic(e[0]), e[1]) << "kind " << e[0];
}

TEST(GameTest, PathHelpersJoinPrefixAndNameInOneSharedBuffer) {
    World world;
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 10, 0);
    const char* a = g->graphics_path("x.pcx");
    EXPECT_EQ(std::string(a), world.graphics() + "x.pcx");
    const char* b = g->sound_path("y.wav");
    // Compares the pointers, not the text. A caller that needs a path after the next call must
    // copy it first, as the std::string around each result does here.
    EXPECT_EQ(a, b);  // the same buffer, overwritten
    EXPECT_EQ(std::string(b), world.sound() + "y.wav");
    EXPECT_EQ(std::string(g->map_path("z.map")), world.maps() + "z.map");
    std::string name(255, 'n');
    EXPECT_EQ(std::string(g->map_path(name.c_str())), world.maps() + name);
}

TEST(GameTest, EscapeEndsTheStepBeforeAnythingMoves) {
    World world;
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 10, 0);
    // Fire is held together with Escape to show which parts of the step run before it is cut
    // short.
    Keys escape{KEY_ESCAPE, key_fire};
    int y = g->ship_y;
    int vy = g->ship_vy;
    EXPECT_EQ(g->cycle(escape.get()), CYCLE_ABORTED);
    EXPECT_EQ(g->ship_y, y);
    EXPECT_EQ(g->ship_vy, vy);
    EXPECT_EQ(g->map->anim_tick, 0);
    // The shot of that step was already fired, but the keys are not kept.
    EXPECT_EQ(g->shots_fired, 1);
    EXPECT_EQ(g->last_keys[key_fire], 0);
    // The fade had already moved on.
    EXPECT_EQ(g->fade, 0.05f);
}

TEST(GameTest, FadeInTakesTwentySteps) {
    World world;
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 10, 0);
    Keys none;
    for (int i = 1; i <= 19; i++) {
        g->cycle(none.get());
        EXPECT_LT(g->fade, 1.0f) << i;
        EXPECT_EQ(g->fade_mode, 1);
    }
    // The 19 steps above bring the fade to about 0.95; this one completes it and ends the fade
    // mode.
    g->cycle(none.get());
    EXPECT_EQ(g->fade, 1.0f);
    EXPECT_EQ(g->fade_mode, 0);
}

TEST(GameTest, KeysAreKeptForTheNextStep) {
    World world;
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 10, 0);
    Keys k{key_left, 200};
    g->cycle(k.get());
    for (int i = 0; i < KEY_COUNT; i++) EXPECT_EQ(g->last_keys[i], k.state[i]) << i;
}

TEST(GameTest, BindingsOutsideTheKeyArrayAreNeverDown) {
    World world;
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 10, 0);
    key_thrust = 400;
    key_fire = -1;
    Keys none;
    g->cycle(none.get());
    // A full tank of 640 shows that the thrust binding read as up, and the empty bullet list shows
    // the same for fire.
    EXPECT_EQ(g->fuel, 10 * 64);
    EXPECT_TRUE(g->bullets.is_empty());
    // The bindings are globals and outlive this test, so they are put back before another one
    // runs.
    reset_globals();
}

TEST(GameTest, StartSoundPlaysOnceOnTheFirstStep) {
    World world;
    world.add_sounds();
    world.add_map("cave.map", small_cave());
    // The device must be open before the Game is built, because the constructor loads the sounds.
    // Declared first, the Mixer is also destroyed last, after the Game.
    Mixer mixer;
    ASSERT_TRUE(mixer.ok());
    auto g = world.game("cave.map", 10, 0);
    ASSERT_NE(g->sound_start, nullptr);
    EXPECT_EQ(Mixer::playing(g->sound_start), 0);
    Keys none;
    g->cycle(none.get());
    EXPECT_EQ(Mixer::playing(g->sound_start), 1);
    EXPECT_FALSE(g->start_sound_pending);
    for (int i = 0; i < 5; i++) g->cycle(none.get());
    // The sound file lasts 20 seconds, so the first playback is still running here. A second start
    // on another channel would make the count 2.
    EXPECT_EQ(Mixer::playing(g->sound_start), 1);
}

TEST(GameTest, DisplayChangeReloadsSoundsAndHandsThemToTheMap) {
    World world;
    world.add_sounds();
    world.add_map("cave.map", small_cave());
    Mixer mixer;
    ASSERT_TRUE(mixer.ok());
    auto g = world.game("cave.map", 10, 0);
    // Without this check the comparisons below would also pass with null on both sides.
    ASSERT_NE(g->sound_shot, nullptr);
    EXPECT_EQ(g->map->shot_sound, g->sound_shot);
    EXPECT_EQ(g->map->explosion_sound, g->sound_explosion);
    EXPECT_EQ(g->map->enemy_hit_sound, g->sound_enemy_hit);
    EXPECT_EQ(g->map->switch_sound, g->sound_switch);

    Keys thrust{key_thrust};
    g->cycle(thrust.get());
    ASSERT_NE(g->thrust_channel, -1);

    // The two display hooks take no argument and find the Game through this global. It is set back
    // to null after them, so that it does not point at a Game that is gone.
    current_game = g.get();
    game_sounds_released();
    EXPECT_EQ(g->sound_thrust, nullptr);
    EXPECT_EQ(g->sound_fuel, nullptr);
    EXPECT_EQ(g->thrust_channel, -1);
    // The map holds the same chunk pointers as the Game, so both sets have to be cleared when the
    // chunks are released.
    EXPECT_EQ(g->map->shot_sound, nullptr);
    EXPECT_EQ(g->map->switch_sound, nullptr);
    // Silent steps in between work.
    g->cycle(thrust.get());
    EXPECT_EQ(g->thrust_channel, -1);

    game_sounds_restored();
    current_game = nullptr;
    ASSERT_NE(g->sound_thrust, nullptr);
    EXPECT_EQ(g->map->shot_sound, g->sound_shot);
    EXPECT_EQ(g->map->explosion_sound, g->sound_explosion);
    EXPECT_EQ(g->map->enemy_hit_sound, g->sound_enemy_hit);
    EXPECT_EQ(g->map->switch_sound, g->sound_switch);
    // Reloading alone does not resume the engine loop.
    EXPECT_EQ(g->thrust_channel, -1);
    // The engine loop starts again with the next step of thrust.
    g->cycle(thrust.get());
    ASSERT_NE(g->thrust_channel, -1);
    EXPECT_EQ(Mix_GetChunk(g->thrust_channel), g->sound_thrust);
    EXPECT_TRUE(Mix_Playing(g->thrust_channel));
}

TEST(GameTest, PlaysSilentlyWithoutSoundFilesOrAudioDevice) {
    World world;
    world.add_sounds();  // files exist, but no device is open: nothing loads
    world.add_map("cave.map", small_cave());
    auto g = world.game("cave.map", 99, 0);
    EXPECT_EQ(g->sound_start, nullptr);
    EXPECT_EQ(g->sound_thrust, nullptr);
    SDL_Surface* view = make_view();
    Keys k{key_thrust, key_fire, key_attractor, key_left};
    Keys none;
    for (int i = 0; i < 60; i++) {
        // The keys are down on odd steps only, so each of the 30 presses follows a step with fire
        // released, which gives the 30 shots expected below.
        g->cycle(i % 2 ? k.get() : none.get());
        g->draw(view, 320, 240);
    }
    EXPECT_EQ(g->thrust_channel, -1);
    EXPECT_EQ(g->shots_fired, 30);
    // Freeing must cope with sounds that were never loaded, and loading again without a device
    // must leave them null.
    g->free_sounds();
    g->load_sounds();
    EXPECT_EQ(g->sound_fuel, nullptr);
    SDL_FreeSurface(view);
}
