// SPDX-License-Identifier: GPL-3.0-or-later
// A level attempt through the screens: intro, play with pause and clock,
// each attempt's replay file, the three outcomes, and playback of what was
// recorded flying exactly the same course.
#include <gtest/gtest.h>

#include <sstream>

#include "replay/replay_file.h"
#include "replay/replay_time.h"
#include "support/run_folder.h"
#include "world/map.h"

using run_folder::Folder;

namespace {

// From the level intro's first frame to the first frame of play.
void start_level(Folder& f) {
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(screen_state, STATE_LEVELINTRO);
    f.rest();
    // Fire starts the fade-out. It takes 30 more steps, as the LevelIntro test checks, so the 40
    // below is only an upper bound.
    f.step({key_fire});
    f.steps_until_leaving(40);
    ASSERT_EQ(screen_state, STATE_GAME);
    ASSERT_NE(current_game, nullptr);
}

// Steps of play with no keys until the screen changes.
int play_until_the_end(Folder& f, int max = 3000) { return f.steps_until_leaving(max); }

// Files are numbered from 0, while replay_number is already one higher once an attempt runs: the
// first attempt shows 1 and writes file 0.
std::string bytes_of(int number) { return read_text_file(numbered_replay_path(number)); }

// Everything play depends on; stars, beam particles and smoke are left out.
std::string digest(const Game& g) {
    // The state becomes text so that two games compare as one string and a mismatch prints both.
    std::ostringstream s;
    s << g.ship_state << ' ' << g.ship_frame << ' ' << g.ship_x << ' ' << g.ship_y << ' ' << g.ship_angle << ' '
      << g.ship_vx << ' ' << g.ship_vy << ' ' << g.attractor_frame << ' ' << g.ball_state << ' ' << g.ball_x << ' '
      << g.ball_y << ' ' << g.ball_vx << ' ' << g.ball_vy << ' ' << g.fuel << ' ' << g.fuel_used << ' '
      << g.shots_fired << ' ' << g.shots_hit << ' ' << g.enemies_destroyed << ' ' << g.fade << ' ' << g.fade_mode
      << " |";
    List<ShipBullet> bullets(g.bullets);
    ShipBullet* b = nullptr;
    while (bullets.iterate(b)) s << ' ' << b->x << ',' << b->y << ',' << b->vx << ',' << b->vy << ',' << b->state;
    s << " |";
    List<Enemy> enemies(g.map->enemies);
    Enemy* e = nullptr;
    while (enemies.iterate(e))
        s << ' ' << e->kind << ',' << e->x << ',' << e->y << ',' << e->hit_points << ',' << e->vx << ',' << e->vy
          << ',' << e->state << ',' << e->aim;
    s << " |";
    // The whole grid goes in, so a tile that differs between two flights shows up too.
    for (int i = 0; i < g.map->width * g.map->height; i++) s << g.map->grid[i] << ',';
    // The previous keys as the Game reads them: through the bindings.
    s << " | keys";
    for (int code : {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor})
        s << ' ' << (int)g.last_keys[code];
    return s.str();
}

}  // namespace

TEST(LevelIntro, StartsOnBlackAndOnlyFireLeadsIntoPlay) {
    Folder f;
    screen_state = STATE_LEVELINTRO;
    // White first, so that a black frame afterwards proves the step painted every pixel.
    SDL_FillRect(f.view, nullptr, SDL_MapRGB(f.view->format, 255, 255, 255));
    f.step();
    bool black = true;
    // The pitch is in bytes and may exceed the width, so each row is found through a byte pointer.
    // The mask drops the top byte, which holds no colour.
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) black = black && (((Uint32*)((Uint8*)f.view->pixels + y * f.view->pitch))[x] & 0xFFFFFF) == 0;
    EXPECT_TRUE(black);
    f.rest();
    for (int key : {(int)SDLK_ESCAPE, (int)SDLK_RETURN, (int)'i'}) {
        f.step({key});
        f.step();
    }
    // None of the three keys started the fade-out: the timer still stands at its resting value.
    EXPECT_EQ(screen_timer, 32);
    EXPECT_EQ(current_game, nullptr);
    f.step({key_fire});
    EXPECT_EQ(f.steps_until_leaving(40), 30);
    EXPECT_EQ(screen_state, STATE_GAME);
    EXPECT_EQ(screen_timer, 0);
    ASSERT_NE(current_game, nullptr);
    EXPECT_EQ(current_game->ship_type, chosen_ship);
    // The level's fuel of 40 is multiplied by the unit of the chosen ship, so the starting amount
    // depends on the ship.
    EXPECT_EQ(current_game->fuel, 40 * SHIP_FUEL_UNIT[chosen_ship]);
    EXPECT_NE(replay_file, nullptr);
    EXPECT_EQ(replay_number, 1);
    EXPECT_EQ(level_frames, 0);
}

TEST(LevelPlay, LostShipsGoBackToTheIntroWithConsecutiveReplays) {
    Folder f;
    screen_state = STATE_LEVELINTRO;
    chosen_ship = 2;
    for (int attempt = 0; attempt < 3; attempt++) {
        start_level(f);
        EXPECT_EQ(replay_number, attempt + 1);
        int steps = play_until_the_end(f);
        ASSERT_GT(steps, 0);
        EXPECT_EQ(screen_state, STATE_LEVELINTRO);
        EXPECT_EQ(screen_timer, 0);
        EXPECT_EQ(current_game, nullptr);
        EXPECT_EQ(replay_file, nullptr);
        // The clock keeps its value after the Game is gone, so it can still be compared with the
        // steps flown.
        EXPECT_EQ(level_frames, steps);

        std::string bytes = bytes_of(attempt);
        // A replay is a 260-byte header and 7 bytes for each step, so 100 steps would give 960
        // bytes. The last byte of a record is its result, 1 for a lost ship.
        ASSERT_EQ(bytes.size(), 260u + 7u * steps);
        EXPECT_EQ(bytes.back(), 1);
        // The last header byte is the ship. The cast matters for bytes above 127, where char may
        // be signed.
        EXPECT_EQ((Uint8)bytes[259], 2);
        // The map name starts at byte 2 and ends at a zero byte, where the string built from the
        // pointer stops.
        EXPECT_EQ(std::string(bytes.c_str() + 2), "cave.map");
        int ship, frames;
        char name[256];
        EXPECT_EQ(read_replay_info(numbered_replay_path(attempt).c_str(), ship, frames, name), 1);
        EXPECT_EQ(frames, steps);
    }
    EXPECT_FALSE(file_exists(numbered_replay_path(3)));
}

TEST(LevelPlay, CompletedLevelRecordsEveryUnpausedStepAndNoPausedOne) {
    Folder f;
    screen_state = STATE_LEVELINTRO;
    f.step();  // loads the pack
    start_level(f);

    int played = 0;
    // Fire is down for single steps with empty ones between, which makes two separate presses and
    // the two shots counted at the end.
    for (int i = 0; i < 12; i++, played++) f.step(i == 3 || i == 8 ? std::initializer_list<int>{key_fire}
                                                                   : std::initializer_list<int>{});
    EXPECT_EQ(level_frames, played);
    // Twelve steps give 260 + 84 = 344. ftell also counts bytes still in the buffer, so the open
    // file needs no flush first.
    long recorded = std::ftell(replay_file);
    EXPECT_EQ(recorded, 260 + 7 * played);

    // Pause: the Game stands still, nothing is written and the clock stops.
    f.step({key_pause});
    ASSERT_TRUE(game_paused);
    std::string before = std::to_string(current_game->ship_y) + " " + std::to_string(current_game->ship_vy);
    for (int i = 0; i < 40; i++) f.step({SDLK_UP});
    EXPECT_EQ(std::to_string(current_game->ship_y) + " " + std::to_string(current_game->ship_vy), before);
    EXPECT_EQ(level_frames, played);
    EXPECT_EQ(std::ftell(replay_file), recorded);
    f.step({key_pause});  // this step plays again
    played++;
    EXPECT_FALSE(game_paused);
    EXPECT_EQ(level_frames, played);

    // The ball taken and already rising out through the top.
    Game& g = *current_game;
    // Placing the ball by hand completes the level without a flown course: from y 0 a negative
    // speed carries it out at the top.
    g.ball_state = 0;
    g.ball_x = 5 * 512;
    g.ball_y = 0;
    g.ball_vx = 0;
    g.ball_vy = -600;
    int rest = play_until_the_end(f, 200);
    ASSERT_GT(rest, 0);
    played += rest;
    EXPECT_EQ(screen_state, STATE_LEVELCOMPLETED);
    EXPECT_EQ(level_frames, played);
    EXPECT_EQ(current_game, nullptr);
    EXPECT_EQ(replay_file, nullptr);
    EXPECT_EQ(level_stats[2], 2);  // two shots fired
    EXPECT_GT(level_stats[0], 0);  // which cost fuel
    // The first two entries, fuel used and fuel left, must add up to what ship 1 started with.
    EXPECT_EQ(level_stats[0] + level_stats[1], 40 * SHIP_FUEL_UNIT[1]);

    std::string bytes = bytes_of(0);
    ASSERT_EQ(bytes.size(), 260u + 7u * played);
    EXPECT_EQ(bytes.back(), 2);
    // Only the last record may carry a result, so the loop stops one short of it.
    for (size_t k = 0; k + 1 < (size_t)played; k++) ASSERT_EQ(bytes[260 + 7 * k + 6], 0) << k;
    // The fire presses are in the records of steps 3 and 8.
    EXPECT_EQ(bytes[260 + 7 * 3 + 4], 1);
    // Fire is the fifth byte of a record. For step 4 that is 260 + 28 + 4 = 292, and it is 0
    // because the key was up again.
    EXPECT_EQ(bytes[260 + 7 * 4 + 4], 0);
    EXPECT_EQ(bytes[260 + 7 * 8 + 4], 1);
    int ship, frames;
    char name[256];
    EXPECT_EQ(read_replay_info(numbered_replay_path(0).c_str(), ship, frames, name), 2);
    EXPECT_EQ(frames, played);
    EXPECT_EQ(play_clock_text(frames), play_clock_text(level_frames));
}

TEST(LevelPlay, EscapeEndsTheLevelAtOnceWithResultThree) {
    Folder f;
    screen_state = STATE_LEVELINTRO;
    f.step();
    start_level(f);
    for (int i = 0; i < 5; i++) f.step();
    f.step({SDLK_ESCAPE});
    EXPECT_EQ(screen_state, STATE_GAMEOVER);
    EXPECT_EQ(current_game, nullptr);
    EXPECT_EQ(replay_file, nullptr);
    std::string bytes = bytes_of(0);
    // The step with escape is recorded as well: five empty steps and this one make 6 records, 302
    // bytes.
    ASSERT_EQ(bytes.size(), 260u + 7u * 6);
    EXPECT_EQ(bytes.back(), 3);
}

// A replay keeps the fuel in one byte, so the level is flown with what its
// replays will play back with.
TEST(LevelPlay, ALevelWithMoreThan255FuelIsFlownAndRecordedWith255) {
    Folder f;
    Folder::write_pack("vexorb.lp", run_folder::pack_text({"cave.map", "cave.map"}, 300));
    screen_state = STATE_LEVELINTRO;
    ::testing::internal::CaptureStderr();
    // The pack is read in this first step, so only its messages are captured.
    f.step();
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "vexorb: maps/vexorb.lp level 2 (cave.map): fuel 300 is more than a replay can hold; using 255\n");
    // The index counts from 0 and the message from 1, so this is the level 2 it names.
    current_level = 1;
    start_level(f);
    EXPECT_EQ(current_game->fuel, 255 * SHIP_FUEL_UNIT[1]);
    f.step({SDLK_ESCAPE});
    // Byte 258 of the header is the fuel. As a signed char 255 would read as -1, hence the cast.
    EXPECT_EQ((Uint8)bytes_of(0)[258], 255);
}

TEST(LevelPlay, PausedStateCarriesIntoTheNextLevel) {
    Folder f;
    screen_state = STATE_LEVELINTRO;
    game_paused = true;
    f.step();
    start_level(f);
    for (int i = 0; i < 10; i++) f.step();
    // Ten paused steps leave the clock at 0 and the file with its header alone; the step that ends
    // the pause is the first one counted.
    EXPECT_EQ(level_frames, 0);
    EXPECT_EQ(std::ftell(replay_file), 260);
    f.step({key_pause});
    EXPECT_EQ(level_frames, 1);
}

TEST(PlayClock, MinutesAndSecondsOfSteps) {
    struct Case {
        int frames;
        const char* text;
    };
    // The pairs fit a step of 18 ms with fractions dropped: 55 steps are 990 ms and 56 are 1008
    // ms, 3333 are 59994 ms and 3334 are 60012 ms. Minutes run on past 59 without turning into
    // hours.
    const Case cases[] = {
        {0, "00:00"},      {55, "00:00"},       {56, "00:01"},        {3333, "00:59"},
        {3334, "01:00"},   {199999, "59:59"},   {200000, "60:00"},    {333334, "100:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(play_clock_text(c.frames), c.text) << c.frames;
}

TEST(ReplayPlayback, FliesTheRecordedCourseExactlyAfterTheKeysWereRedefined) {
    Folder f;
    screen_state = STATE_LEVELINTRO;
    f.step();
    start_level(f);

    // A flight with every key: climb, turn both ways, shoot, brake, beam.
    std::vector<std::string> flown;
    int step = 0;
    while (screen_state == STATE_GAME && step < 3000) {
        std::vector<int> down;
        if (step < 60 || (step > 150 && step < 175)) down.push_back(key_thrust);
        if (step >= 20 && step < 32) down.push_back(key_left);
        if (step >= 70 && step < 100) down.push_back(key_right);
        if (step % 9 == 0 && step < 200) down.push_back(key_fire);
        if (step >= 100 && step < 140) down.push_back(key_attractor);
        if (step >= 140 && step < 150) down.push_back(key_antithrust);
        Uint8 keys[KEY_COUNT] = {};
        for (int c : down) keys[c] = 1;
        ASSERT_TRUE(screen_cycle_keys(f.view, 320, 240, keys));
        // The step that loses the ship leaves no Game, so flown has one state fewer than the file
        // has records. State k is the one after record k.
        if (current_game != nullptr) flown.push_back(digest(*current_game));
        step++;
    }
    ASSERT_EQ(screen_state, STATE_LEVELINTRO);  // the ship was lost in the end
    // The key script runs up to step 199, so a shorter flight would not have used all of it.
    ASSERT_GT(flown.size(), 200u);
    ASSERT_GT(level_stats[2], 5);

    // With other bindings the same course can come out only if the records hold actions, which are
    // turned into the current keys as they are read.
    key_thrust = 'w';
    key_antithrust = 's';
    key_left = SDLK_LEFT;
    key_right = SDLK_RIGHT;
    key_fire = SDLK_LCTRL;
    key_attractor = 'e';
    ASSERT_TRUE(playback_open(numbered_replay_path(0).c_str()));
    Uint8 keys[KEY_COUNT];
    for (size_t k = 0; k < flown.size(); k++) {
        // Each read fills the keys for one step and returns that record's result, so reads and
        // cycles must alternate one to one.
        int recorded = replay_read_frame(replay_file, keys);
        ASSERT_EQ(current_game->cycle(keys), CYCLE_CONTINUE) << k;
        ASSERT_EQ(recorded, 0);
        // Comparing after every step stops the test at the first one where the courses part.
        ASSERT_EQ(digest(*current_game), flown[k]) << "step " << k;
    }
    // The last record: the ship is lost here too.
    int recorded = replay_read_frame(replay_file, keys);
    EXPECT_EQ(current_game->cycle(keys), CYCLE_SHIP_LOST);
    EXPECT_EQ(recorded, CYCLE_SHIP_LOST);
}
