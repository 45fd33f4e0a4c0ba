// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost of the best run only draws: with it on or off the player's play,
// its recording and the random numbers after it are the same; a best replay
// that is damaged or belongs elsewhere leaves it off with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "replay/best_time.h"
#include "replay/replay_file.h"
#include "screens/ghost.h"
#include "shell/options.h"
#include "support/run_folder.h"
#include "world/map.h"

using run_folder::Folder;

namespace {

// The play state a replay depends on (stars, beam particles and smoke are
// decoration and left out).
std::string digest(const Game& g) {
    std::ostringstream s;
    s << g.ship_state << ' ' << g.ship_frame << ' ' << g.ship_x << ' ' << g.ship_y << ' ' << g.ship_angle << ' '
      << g.ship_vx << ' ' << g.ship_vy << ' ' << g.ball_state << ' ' << g.ball_x << ' ' << g.ball_y << ' ' << g.fuel
      << ' ' << g.shots_fired << ' ' << g.shots_hit << ' ' << g.enemies_destroyed << ' ' << g.fade << " |";
    List<ShipBullet> bullets(g.bullets);
    ShipBullet* b = nullptr;
    while (bullets.iterate(b)) s << ' ' << b->x << ',' << b->y << ',' << b->state;
    List<Enemy> enemies(g.map->enemies);
    Enemy* e = nullptr;
    while (enemies.iterate(e)) s << ' ' << e->kind << ',' << e->x << ',' << e->y << ',' << e->hit_points;
    return s.str();
}

// The best run: thrust with turns both ways, shots and the beam, ending with the
// ball out (result 2), for level 0 of vexorb.lp and ship 1.
void write_best(const std::string& map = "cave.map", int ship = 1, int last_result = 2) {
    std::vector<std::vector<int>> records;
    for (int i = 0; i < 200; i++) {
        int thrust = i % 3 != 0, left = (i / 20) % 2, right = 1 - left, fire = i % 25 == 0;
        int beam = i % 50 < 10;  // the beam's particles draw random numbers
        records.push_back({thrust, 0, left, right, fire, beam, 0});
    }
    records.back()[6] = last_result;
    write_text_file(best_replay_path("vexorb.lp", 0, ship), replay_fixture::replay_bytes(map, 40, ship, records));
}

// The player's keys at a step: a pattern different from the best run's.
void pilot_step(Folder& f, int i) {
    Uint8 keys[KEY_COUNT] = {0};
    if (i % 40 < 20) keys[key_thrust] = 1;
    if (i % 40 < 12) keys[key_left] = 1;
    if (i % 40 >= 20 && i % 17 == 0) keys[key_fire] = 1;
    screen_cycle_keys(f.view, 320, 240, keys);
}

// With the ghost on, from the level's introduction into its play.
void start_with_ghost(Folder& f) {
    options.ghost = true;
    f.play_from_intro();
}

struct Flight {
    std::vector<std::string> states;
    std::string recording;
    int random_after = 0;
    int ghost_steps = -1;
    bool frames_differ = false;
};

Flight fly(bool ghost_on, const std::vector<std::vector<Uint32>>* other_frames = nullptr,
        std::vector<std::vector<Uint32>>* frames = nullptr) {
    Flight run;
    Folder f;
    write_best();
    options.ghost = ghost_on;
    run_random = CosmeticRandom(12345);
    f.play_from_intro();
    EXPECT_EQ(screen_state, STATE_GAME);
    for (int i = 0; i < 150 && screen_state == STATE_GAME; i++) {
        pilot_step(f, i);
        if (current_game != nullptr) run.states.push_back(digest(*current_game));
        if (i == 120) run.ghost_steps = ghost_steps();
        std::vector<Uint32> pixels;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) pixels.push_back(((Uint32*)((Uint8*)f.view->pixels + y * f.view->pitch))[x]);
        if (other_frames != nullptr && (size_t)i < other_frames->size() && (*other_frames)[i] != pixels)
            run.frames_differ = true;
        if (frames != nullptr) frames->push_back(pixels);
    }
    f.step({SDLK_ESCAPE});
    run.recording = read_text_file(numbered_replay_path(0));
    run.random_after = run_random.next();
    options.ghost = false;
    ghost_end();
    return run;
}

TEST(GhostTest, PlayRecordingAndRandomNumbersAreTheSameWithTheGhostOnOrOff) {
    std::vector<std::vector<Uint32>> plain_frames;
    Flight off = fly(false, nullptr, &plain_frames);
    Flight on = fly(true, &plain_frames);
    ASSERT_EQ(off.states.size(), on.states.size());
    for (size_t i = 0; i < off.states.size(); i++) ASSERT_EQ(off.states[i], on.states[i]) << "step " << i;
    EXPECT_EQ(off.recording, on.recording);
    EXPECT_GT(off.recording.size(), 260u + 7u * 100);
    EXPECT_EQ(off.random_after, on.random_after);
    // The ghost was really there: it kept pace and it drew.
    EXPECT_EQ(off.ghost_steps, -1);
    EXPECT_EQ(on.ghost_steps, 121);
    EXPECT_TRUE(on.frames_differ);
}

// In the middle of an attempt the ghost flies and the recording holds steps
// not yet pushed to its file; one reset ends both.
TEST(GhostTest, TheStateResetEndsTheGhostAndTheRecordingInFlight) {
    Folder f;
    write_best();
    start_with_ghost(f);
    ASSERT_EQ(screen_state, STATE_GAME);
    for (int i = 0; i < 10; i++) pilot_step(f, i);
    ASSERT_GT(ghost_steps(), 0);
    ASSERT_GT(recording_unflushed_steps(), 0);
    reset_all_state();
    EXPECT_EQ(ghost_steps(), -1);
    EXPECT_EQ(recording_unflushed_steps(), 0);
    EXPECT_FALSE(options.ghost);
}

TEST(GhostTest, BadBestReplaysLeaveTheGhostOffWithOneLine) {
    struct Case {
        const char* what;
        std::string map;
        int ship, last_result;
        const char* said;
    } cases[] = {
        {"not completed", "cave.map", 1, 1, "not a completed replay"},
        {"another map", "other.map", 1, 2, "another map"},
        {"cut short", "cave.map", 1, -1, "not a completed replay"},
    };
    for (const Case& c : cases) {
        Folder f;
        if (c.last_result >= 0) {
            write_best(c.map, c.ship, c.last_result);
        } else {
            std::string path = best_replay_path("vexorb.lp", 0, 1);
            write_best();
            std::string bytes = read_text_file(path);
            write_text_file(path, bytes.substr(0, 200));  // a header cut short
        }
        start_with_ghost(f);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 20; i++) f.step({key_thrust});
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(screen_state, STATE_GAME) << c.what;
        EXPECT_EQ(ghost_steps(), -1) << c.what;
        EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        options.ghost = false;
        ghost_end();
    }
}

TEST(GhostTest, NoBestTimeIsNoGhostAndNoMessage) {
    Folder f;
    start_with_ghost(f);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; i++) f.step();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ghost_steps(), -1);
    options.ghost = false;
    ghost_end();
}

}  // namespace
