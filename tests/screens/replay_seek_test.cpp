// SPDX-License-Identifier: GPL-3.0-or-later
// The replay viewer's jumps, speeds and frame steps: a jump lands on the
// picture continuous play shows at that step, beam and smoke included.
#include <cstring>
#include <vector>

#include "play/game.h"
#include "replay/replay_file.h"
#include "replay/replay_film.h"
#include "screens/records_fixture.h"
#include "screens/replay_viewer.h"
#include "shell/keys.h"
#include "shell/options.h"
#include "util/cosmetic_random.h"

namespace {

const std::string flight = VEXORB_GAME_DIR "/demos/demo1.rpl";

std::vector<Uint32> pixels_of(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; y++) {
        const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

class ReplaySeekTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_EQ(symlink(VEXORB_GAME_DIR "/maps", "maps"), 0);
        ASSERT_EQ(symlink(VEXORB_GAME_DIR "/sound", "sound"), 0);
        ASSERT_TRUE(replay_viewer_open(flight.c_str()));
        ASSERT_GT(replay_viewer.length, 3 * VIEWER_JUMP_STEPS);
    }

    // One viewer frame with exactly these keys down (and up again after).
    int frame(std::initializer_list<int> down = {}, bool paused = false) {
        Uint8 keys[KEY_COUNT] = {0};
        for (int code : down) keys[code] = 1;
        int result = replay_viewer_frame(surface, keys, paused);
        std::memset(previous_keys, 0, KEY_COUNT);
        return result;
    }

    // The picture of step `step` as watched from the start without a jump.
    std::vector<Uint32> watched(int step) {
        replay_viewer_open(flight.c_str());
        while (level_frames < step) frame();
        return pixels_of(surface);
    }
};

}  // namespace

TEST_F(ReplaySeekTest, AJumpLandsOnThePictureOfContinuousPlay) {
    const int length = replay_viewer.length;
    // The step of the catch: the hint's ring spreads over the next frames.
    ASSERT_TRUE(options.hints);
    int caught = 0;
    while (current_game->ball_state != 0 && level_frames < length - 1) frame();
    caught = level_frames;
    ASSERT_LT(caught, length - 1);
    // Each jump is followed by one frame played, whose picture is compared.
    for (int step : {VIEWER_JUMP_STEPS + 40, 2 * VIEWER_JUMP_STEPS + 7, caught + 4, length - 1}) {
        SCOPED_TRACE(step);
        std::vector<Uint32> expected = watched(step);
        // Forward past it, then back onto it from a kept copy.
        replay_viewer_open(flight.c_str());
        for (int i = 0; i < 30; i++) frame();
        replay_viewer_seek(step + 2 * VIEWER_JUMP_STEPS);
        replay_viewer_seek(step - 1);
        EXPECT_EQ(step - 1, level_frames);
        frame();
        EXPECT_EQ(step, level_frames);
        EXPECT_TRUE(expected == pixels_of(surface));
    }
}

TEST_F(ReplaySeekTest, ArrowsJumpFiveSecondsWithinTheFlight) {
    const int length = replay_viewer.length;
    frame({SDLK_RIGHT});
    EXPECT_EQ(VIEWER_JUMP_STEPS + 1, level_frames);  // the jump, then the frame's step
    frame({SDLK_LEFT});
    EXPECT_EQ(2, level_frames);
    frame({SDLK_LEFT});  // no further back than the start
    EXPECT_EQ(1, level_frames);
    for (int i = 0; i < length / VIEWER_JUMP_STEPS + 2 && level_frames < length - 1; i++) frame({SDLK_RIGHT}, true);
    EXPECT_EQ(length - 1, level_frames);  // the last step is left to play
    EXPECT_EQ(2, frame());                // and the flight ends with it
}

TEST_F(ReplaySeekTest, SpeedsAndFrameSteps) {
    struct Case {
        std::vector<int> keys;
        bool paused;
        int steps;  // played by the frame
    };
    const Case cases[] = {
        {{}, false, 1},          {{SDLK_UP}, false, 2},    {{SDLK_UP}, false, 4},
        {{SDLK_UP}, false, 4},   {{SDLK_DOWN}, false, 2},  {{'1'}, false, 1},
        {{'4'}, false, 4},       {{SDLK_LALT, '2'}, false, 4},  // Alt+2 sizes the window
        {{'2'}, false, 2},       {{}, true, 0},            {{SDLK_PERIOD}, true, 1},
        {{SDLK_PERIOD}, false, 2},
    };
    for (const Case& c : cases) {
        int before = level_frames;
        Uint8 keys[KEY_COUNT] = {0};
        for (int code : c.keys) keys[code] = 1;
        replay_viewer_frame(surface, keys, c.paused);
        std::memset(previous_keys, 0, KEY_COUNT);
        EXPECT_EQ(c.steps, level_frames - before) << c.keys.size() << " keys, paused " << c.paused;
    }
}

// A film of the replay shows the viewer's own pictures: the same beam and
// smoke at the same step (below the clock's line).
TEST_F(ReplaySeekTest, AFilmShowsWhatTheViewerShows) {
    // The run's generator has been drawn from before (stars, smoke, ...).
    for (int i = 0; i < 1000; i++) run_random.next();
    FILE* file = replay_open_for_reading(flight.c_str());
    ReplayHeader header;
    ASSERT_TRUE(file != nullptr && replay_read_header(file, header));
    ReplayFilm film(file, header, options.hints);
    ASSERT_TRUE(film.ok());
    for (int checked = 0; checked < 3;) {
        frame();
        film.step();
        ASSERT_EQ(level_frames, film.frame());
        if (level_frames % 400 != 0) continue;
        checked++;
        std::vector<Uint32> viewer = pixels_of(surface), filmed = pixels_of(film.picture());
        int different = 0;
        for (size_t i = 320 * 10; i < viewer.size(); i++) different += (viewer[i] & 0xFFFFFF) != (filmed[i] & 0xFFFFFF);
        EXPECT_EQ(0, different) << "step " << level_frames;
    }
}
