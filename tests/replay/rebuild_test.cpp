// SPDX-License-Identifier: GPL-3.0-or-later
// The best-time rebuild over the shipped levels: only a replay that plays to
// its recorded end becomes a best time, a stored best counts only for its own
// map, and the work is spread over screen steps in bounded shares.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/state_reset.h"
#include "packs/pack.h"
#include "replay/best_time.h"
#include "support/temp_dir.h"
#include "util/cosmetic_random.h"

namespace {

const std::string game_dir = VEXORB_GAME_DIR;

std::string proof(const std::string& stem, int ship) {
    return read_text_file(game_dir + "/proofs/" + stem + ".s" + std::to_string(ship) + ".rpl");
}

size_t record_offset(int record) { return 260 + 7 * (size_t)record; }

// The header of replay and frames records of no keys, the last claiming the level done.
std::string forged(const std::string& replay, int frames) {
    std::string bytes = replay.substr(0, 260) + std::string(7 * (size_t)frames, '\0');
    bytes.back() = 2;
    return bytes;
}

// The same flight with thrust held for 80 steps in the middle: it cannot end
// as recorded.
std::string changed(const std::string& replay) {
    std::string bytes = replay;
    for (int r = 100; r < 180; r++) bytes[record_offset(r)] = 1;
    return bytes;
}

int lines(const std::string& text) { return (int)std::count(text.begin(), text.end(), '\n'); }

// A player folder of the installed kind: links to the built game's data, and
// replays/ and high/ of its own; the shipped pack is loaded.
class RebuildTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        reset_all_state();
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        for (const char* sub : {"graphics", "sound", "maps"})
            ASSERT_EQ(symlink((game_dir + "/" + sub).c_str(), sub), 0);
        mkdir("replays", 0755);
        mkdir("high", 0755);
        pack_choose("vexorb.lp");
        ASSERT_TRUE(pack_load());
        ASSERT_EQ(level_map_file[0], "first-light.map");
        ASSERT_EQ(level_map_file[1], "gun-gallery.map");
    }
    void TearDown() override {
        reset_all_state();
        ASSERT_EQ(chdir("/"), 0);
    }
};

TEST_F(RebuildTest, OnlyAReplayThatPlaysAsRecordedBecomesABestTime) {
    const std::string real = proof("first-light", 1), other_map = proof("first-light", 0),
                      gallery = proof("gun-gallery", 0);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // path, bytes
        std::string best_path;
        std::string best_wanted;
        int skipped;
    };
    const Case cases[] = {
        // The fault as it was found: the genuine best was replaced and lost.
        {"a forged five-step win beside a genuine best",
         {{"high/vexorb-000-VP.rpl", real}, {"replays/forged.rpl", forged(real, 5)}},
         "high/vexorb-000-VP.rpl",
         real,
         1},
        {"forged and changed copies before the genuine one",
         {{"replays/a-forged.rpl", forged(real, 300)},
          {"replays/b-changed.rpl", changed(real)},
          {"replays/real.rpl", real}},
         "high/vexorb-000-VP.rpl",
         real,
         2},
        {"no genuine one: nothing is stored",
         {{"replays/forged.rpl", forged(real, 5)}, {"replays/changed.rpl", changed(real)}},
         "high/vexorb-000-VP.rpl",
         "",
         2},
        // A faster win of another map under the level's name does not count.
        {"a stored best of another map",
         {{"high/vexorb-001-SR.rpl", other_map}, {"replays/gallery.rpl", gallery}},
         "high/vexorb-001-SR.rpl",
         gallery,
         0},
        {"a slower replay keeps the stored best without being played",
         {{"high/vexorb-000-VP.rpl", real}, {"replays/slower.rpl", changed(real) + std::string(7, '\0')}},
         "high/vexorb-000-VP.rpl",
         real,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::system("rm -f replays/* high/*");
        for (const auto& f : c.files) write_text_file(f.first, f.second);
        ::testing::internal::CaptureStderr();
        best_time_rebuild();
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), c.skipped) << said;
        if (c.skipped > 0) {
            EXPECT_NE(said.find(" is no best time: frame "), std::string::npos) << said;
        }
        EXPECT_EQ(best_time_rebuild_progress().skipped, c.skipped);
        EXPECT_EQ(file_exists(c.best_path) ? read_text_file(c.best_path) : "", c.best_wanted);
    }
}

// Which replays count: completed ones of a ship that exists and a map of the
// pack, the fastest per level and ship; a level's map flown by two levels
// gives each its best.
TEST_F(RebuildTest, TheFastestCompletedReplayOfEachLevelAndShipIsStored) {
    const std::string s0 = proof("first-light", 0), s1 = proof("first-light", 1),
                      s2 = proof("first-light", 2), gallery = proof("gun-gallery", 0);
    std::string odd_ship = s1, cut = s0.substr(0, s0.size() - 7), elsewhere = s0;
    odd_ship[259] = 7;
    std::string name = "not-in-pack.map";
    for (size_t i = 0; i < 256; i++) elsewhere[2 + i] = i < name.size() ? name[i] : '\0';
    write_text_file("replays/s0.rpl", s0);
    write_text_file("replays/s1.rpl", s1);
    write_text_file("replays/s2.rpl", s2);
    write_text_file("replays/gallery.rpl", gallery);
    write_text_file("replays/odd-ship.rpl", odd_ship);
    write_text_file("replays/cut.rpl", cut);
    write_text_file("replays/elsewhere.rpl", elsewhere);
    const CosmeticRandom draws_before = run_random;
    best_time_rebuild();
    EXPECT_TRUE(run_random == draws_before) << "the checks drew from the run's generator";
    EXPECT_EQ(read_text_file("high/vexorb-000-SR.rpl"), s0);
    EXPECT_EQ(read_text_file("high/vexorb-000-VP.rpl"), s1);
    EXPECT_EQ(read_text_file("high/vexorb-000-XT.rpl"), s2);
    EXPECT_EQ(read_text_file("high/vexorb-001-SR.rpl"), gallery);
    EXPECT_EQ(std::system("test $(ls high | wc -l) -eq 4"), 0);
    EXPECT_EQ(best_time_rebuild_progress().checked, 4);

    // Both levels fly the first cave: an equal time leaves level 1's best as
    // it is and gives level 2 its own.
    level_map_file[1] = "first-light.map";
    std::system("rm -f high/* replays/*");
    write_text_file("high/vexorb-000-VP.rpl", s1);
    struct stat before;
    ASSERT_EQ(stat("high/vexorb-000-VP.rpl", &before), 0);
    write_text_file("replays/again.rpl", s1);
    best_time_rebuild();
    struct stat after;
    ASSERT_EQ(stat("high/vexorb-000-VP.rpl", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "an equal time is not copied";
    EXPECT_EQ(read_text_file("high/vexorb-001-VP.rpl"), s1);
    EXPECT_EQ(best_time_rebuild_progress().copied, 1);
}

// However many replays and however long they are, no share of the work is
// larger than the one asked for, the progress only grows, and the result is
// that of the rebuild done at once.
TEST_F(RebuildTest, TheWorkIsSpreadOverStepsInBoundedShares) {
    const std::string real = proof("first-light", 1), fast = proof("first-light", 2);
    write_text_file("replays/real.rpl", real);
    write_text_file("replays/fast.rpl", fast);
    for (int i = 0; i < 30; i++) write_text_file("replays/copy" + std::to_string(i) + ".rpl", real);
    write_text_file("replays/forged.rpl", forged(fast, 20));
    // Two million bytes of records that never end: read a share at a time.
    write_text_file("replays/endless.rpl", real.substr(0, 260) + std::string(2000000, '\0'));
    best_time_rebuild();
    const std::string ship1 = read_text_file("high/vexorb-000-VP.rpl"),
                      ship2 = read_text_file("high/vexorb-000-XT.rpl");
    ASSERT_EQ(ship1, real);
    ASSERT_EQ(ship2, fast);

    for (int work : {REBUILD_GAME_WORK, REBUILD_WORK_PER_FRAME}) {
        SCOPED_TRACE(work);
        std::system("rm -f high/*");
        ::testing::internal::CaptureStderr();
        best_time_rebuild_start();
        RebuildProgress before = best_time_rebuild_progress();
        EXPECT_TRUE(before.running);
        EXPECT_EQ(before.files_total, 8 * 3 + 34);
        int steps = 0, largest = 0;
        while (int used = best_time_rebuild_step(work)) {
            steps++;
            largest = std::max(largest, used);
            RebuildProgress now = best_time_rebuild_progress();
            EXPECT_GE(now.files_read, before.files_read);
            EXPECT_GE(now.checked, before.checked);
            before = now;
        }
        ::testing::internal::GetCapturedStderr();
        EXPECT_LE(largest, work);
        EXPECT_GT(steps, 2000000 / 7 / work);
        EXPECT_FALSE(best_time_rebuild_progress().running);
        EXPECT_EQ(best_time_rebuild_progress().files_read, 8 * 3 + 34);
        EXPECT_EQ(best_time_rebuild_progress().skipped, 1);
        EXPECT_EQ(best_time_rebuild_progress().copied, 2);
        EXPECT_EQ(read_text_file("high/vexorb-000-VP.rpl"), ship1);
        EXPECT_EQ(read_text_file("high/vexorb-000-XT.rpl"), ship2);
    }
}

}  // namespace
