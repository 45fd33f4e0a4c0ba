// SPDX-License-Identifier: GPL-3.0-or-later
// The replay file on its own: the header the recorder writes, the record
// counting of read_replay_info, the headers a reader refuses, playback set-up
// and the deletion that comes with a new game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "replay/replay_file.h"
#include "replay/session.h"
#include "support/run_folder.h"

using run_folder::Folder;
using run_folder::replay_bytes;

namespace {

// Collects what one read_replay_info call hands back, its return value and its three outputs, so
// that a test can check them together.
struct Info {
    int result;
    int ship;
    int frames;
    std::string name;
};

// The name buffer starts full of 'x' with no terminator, so an empty or correct name in the result
// can only come from read_replay_info writing it. Ship and frames are set nowhere here either: the
// -1 and 0 expected for a missing file must come from the call.
Info info_of(const std::string& path) {
    Info i;
    char name[REPLAY_MAP_NAME_SIZE];
    std::memset(name, 'x', sizeof name);
    i.result = read_replay_info(path.c_str(), i.ship, i.frames, name);
    i.name = name;
    return i;
}

// One record of a level still in progress: thrust and right held, attractor and fire up, and a
// last byte of 0, which lets the count go on to the next record.
const std::vector<int> GOING = {1, 0, 0, 1, 0, 0, 0};

}  // namespace

// The frame count includes the record that ends the play: two GOING records and one with result 2
// make 3 frames. The ship is the same in each case, so only the records can change the outcome.
TEST(ReplayInfo, CountsRecordsUpToTheFirstNonZeroResult) {
    Folder f;
    struct Case {
        const char* what;
        std::vector<std::vector<int>> records;
        int result;
        int frames;
    };
    const Case cases[] = {
        {"completed", {GOING, GOING, {0, 0, 0, 0, 0, 0, 2}}, 2, 3},
        {"ship lost", {GOING, {0, 0, 0, 0, 0, 0, 1}}, 1, 2},
        {"escape", {{0, 0, 0, 0, 0, 0, 3}}, 3, 1},
        // The end of the file counts as one more record that ends the count.
        {"header only", {}, -1, 1},
        {"cut short", {GOING, GOING}, -1, 3},
        {"half a record at the end", {GOING, {1, 1, 1}}, -1, 2},
        // Records after the terminator are never read.
        {"stuff after the end", {{0, 0, 0, 0, 0, 0, 2}, GOING, GOING}, 2, 1},
    };
    for (const Case& c : cases) {
        write_text_file("replays/r.rpl", replay_bytes("cave.map", 40, 2, c.records));
        Info i = info_of("replays/r.rpl");
        EXPECT_EQ(i.result, c.result) << c.what;
        EXPECT_EQ(i.frames, c.frames) << c.what;
        EXPECT_EQ(i.ship, 2) << c.what;
        EXPECT_EQ(i.name, "cave.map") << c.what;
    }
}

// The records used here end with result 2, so a reader that skipped a header check would report a
// finished level instead of -1.
TEST(ReplayInfo, RefusedHeadersNeverPassForAFinishedLevel) {
    Folder f;
    const std::vector<std::vector<int>> done = {GOING, {0, 0, 0, 0, 0, 0, 2}};
    std::string full = replay_bytes("cave.map", 40, 1, done);

    // Missing file and short header: nothing to show, outputs cleared.
    for (const std::string& bytes : {std::string("nothing"), full.substr(0, 259), std::string()}) {
        // The word "nothing" is a marker for no file at all, while the empty string writes a file
        // of zero bytes. The 259-byte case is one byte short of a whole header.
        if (bytes == "nothing")
            std::remove("replays/r.rpl");
        else
            write_text_file("replays/r.rpl", bytes);
        Info i = info_of("replays/r.rpl");
        EXPECT_EQ(i.result, -1);
        EXPECT_EQ(i.ship, -1);
        EXPECT_EQ(i.frames, 0);
        EXPECT_EQ(i.name, "");
    }

    // Ship above 2, or a map name that would leave "maps/": refused, though
    // the ship and the length stay for showing.
    struct Case {
        std::string map;
        int ship;
    };
    // Ship 3 is the first value past the range and 255 the largest a byte holds. The names "." and
    // ".." contain no slash, so looking for slashes alone would let them through.
    const Case refused[] = {{"cave.map", 3}, {"cave.map", 255}, {"../vexorb.cfg", 1}, {"", 1}, {".", 0}, {"..", 0},
                            {"sub/cave.map", 0}};
    for (const Case& c : refused) {
        write_text_file("replays/r.rpl", replay_bytes(c.map, 40, c.ship, done));
        Info i = info_of("replays/r.rpl");
        EXPECT_EQ(i.result, -1) << c.map << " " << c.ship;
        EXPECT_EQ(i.ship, c.ship);
        // The two records, GOING and the ending one, are still counted after the header is
        // refused.
        EXPECT_EQ(i.frames, 2);
    }
}

TEST(ReplayInfo, ANameFillingAllItsBytesIsCutAtByte255) {
    Folder f;
    std::string bytes = replay_bytes("", 40, 0, {{0, 0, 0, 0, 0, 0, 2}});
    // Fills bytes 2 to 257, the whole name field, so the file holds no terminator. The reader has
    // to keep the last place of its 256-byte buffer for one, which leaves 255 letters.
    std::memset(&bytes[2], 'm', 256);
    write_text_file("replays/r.rpl", bytes);
    Info i = info_of("replays/r.rpl");
    EXPECT_EQ(i.name, std::string(255, 'm'));
    EXPECT_EQ(i.result, 2);  // a bare 255-byte name is acceptable
}

TEST(ReplayInfo, AFolderOrAFifoNamedLikeAReplayIsNotRead) {
    Folder f;
    ASSERT_EQ(mkdir("replays/dir.rpl", 0755), 0);
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // here does. The reader must therefore find out what it is without waiting.
    ASSERT_EQ(mkfifo("replays/pipe.rpl", 0644), 0);
    EXPECT_EQ(info_of("replays/dir.rpl").result, -1);
    EXPECT_EQ(info_of("replays/pipe.rpl").result, -1);  // and does not hang
    EXPECT_FALSE(playback_open("replays/pipe.rpl"));
}

TEST(ReplayWriter, HeaderHoldsNameFuelUpTo255AndShip) {
    Folder f;
    // The writer finds the held keys through the bindings, so the test binds them itself and then
    // presses exactly those entries of the key array.
    key_thrust = 'w';
    key_fire = 'f';
    // Fuel 300 does not fit the header's single byte: cut to its low eight bits it would read as
    // 44, so the 255 checked below shows that it is clamped.
    FILE* file = replay_create("replays/w.rpl", "cave.map", 300, 2);
    ASSERT_NE(file, nullptr);
    Uint8 keys[KEY_COUNT] = {};
    keys['w'] = 1;
    keys['f'] = 1;
    keys[SDLK_ESCAPE] = 1;  // never recorded
    replay_write_frame(file, keys, 0);
    replay_write_frame(file, keys, 3);
    std::fclose(file);

    std::string bytes = read_text_file("replays/w.rpl");
    ASSERT_EQ(bytes.size(), 260u + 14u);
    EXPECT_EQ((Uint8)bytes[0], 0x20);
    EXPECT_EQ((Uint8)bytes[1], 0x00);
    EXPECT_EQ(std::string(bytes.c_str() + 2), "cave.map");
    // The name takes 8 of the 256 bytes, and the other 248 must be zero.
    EXPECT_EQ(bytes.substr(2 + 8, 256 - 8), std::string(248, '\0'));
    EXPECT_EQ((Uint8)bytes[258], 255);  // never wrapped: packs are clamped to 255 when loaded
    EXPECT_EQ((Uint8)bytes[259], 2);
    // The length 7 is needed because the record contains zero bytes, at the first of which a
    // string made from the bare literal would end.
    EXPECT_EQ(bytes.substr(260, 7), std::string("\1\0\0\0\1\0\0", 7));
    EXPECT_EQ(bytes.substr(267, 7), std::string("\1\0\0\0\1\0\3", 7));
}

TEST(ReplayPlayback, OpensOnlyWhatItCanPlayAndTakesShipAndFuelFromTheHeader) {
    Folder f;
    ASSERT_TRUE(pack_load());
    // Level 1 and ship 1 differ from what the good replay sets further down, so the loop can tell
    // that a refused file leaves both alone.
    current_level = 1;
    chosen_ship = 1;
    write_text_file("replays/bad.rpl", replay_bytes("cave.map", 40, 3, {{0, 0, 0, 0, 0, 0, 2}}));
    write_text_file("replays/short.rpl", replay_bytes("cave.map", 40, 0, {}).substr(0, 200));
    // This name leads back into maps/ and is refused all the same, because it is a path and not a
    // bare file name.
    write_text_file("replays/escape.rpl", replay_bytes("../maps/cave.map", 40, 0, {}));
    for (const char* path : {"replays/bad.rpl", "replays/short.rpl", "replays/escape.rpl", "replays/none.rpl"}) {
        EXPECT_FALSE(playback_open(path)) << path;
        EXPECT_EQ(current_game, nullptr);
        EXPECT_EQ(replay_file, nullptr);
        EXPECT_EQ(chosen_ship, 1);
        EXPECT_EQ(current_level, 1);
    }

    write_text_file("replays/ok.rpl", replay_bytes("cave.map", 44, 2, {GOING, {0, 0, 0, 0, 0, 0, 1}}));
    ASSERT_TRUE(playback_open("replays/ok.rpl"));
    ASSERT_NE(current_game, nullptr);
    EXPECT_NE(replay_file, nullptr);
    EXPECT_EQ(chosen_ship, 2);
    // The level chosen before does not carry over into playback.
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(current_game->ship_type, 2);
    EXPECT_EQ(current_game->fuel, 44 * SHIP_FUEL_UNIT[2]);
    // The recorded results decide, then the end of the file reads as -1.
    EXPECT_EQ(playback_frame(), 0);
    EXPECT_EQ(playback_frame(), 1);
    EXPECT_EQ(playback_frame(), -1);
}

TEST(ReplayPlayback, KeysLandAtTheCurrentBindings) {
    Folder f;
    write_text_file("replays/k.rpl", replay_bytes("cave.map", 40, 0, {{1, 0, 1, 0, 1, 1, 0}, {0, 1}}));
    FILE* file = replay_open_for_reading("replays/k.rpl");
    ASSERT_NE(file, nullptr);
    ReplayHeader header;
    // Reading the header moves the file on to the first record, so it has to come before
    // replay_read_frame.
    ASSERT_TRUE(replay_read_header(file, header));
    key_thrust = 'z';
    key_left = SDLK_LEFT;
    key_fire = SDLK_LCTRL;
    key_attractor = 'x';
    Uint8 keys[KEY_COUNT];
    // Every entry starts at 7, so the sum of 4 below holds only if the read clears all the keys
    // that the record does not hold.
    std::memset(keys, 7, sizeof keys);
    EXPECT_EQ(replay_read_frame(file, keys), 0);
    int down = 0;
    for (int i = 0; i < KEY_COUNT; i++) down += keys[i];
    EXPECT_EQ(down, 4);
    EXPECT_EQ(keys['z'], 1);
    EXPECT_EQ(keys[SDLK_LEFT], 1);
    EXPECT_EQ(keys[SDLK_LCTRL], 1);
    EXPECT_EQ(keys['x'], 1);
    // A cut-short record: what is there is used, the rest counts as up.
    EXPECT_EQ(replay_read_frame(file, keys), -1);
    EXPECT_EQ(keys[key_antithrust], 1);
    EXPECT_EQ(keys['z'], 0);
    std::fclose(file);
}

TEST(NewGameDeletion, RemovesReplay000To999Only) {
    Folder f;
    const char* doomed[] = {"replays/replay000.rpl", "replays/replay001.rpl", "replays/replay999.rpl"};
    // Near misses of the pattern: four digits, two digits, a longer ending, another name and
    // another folder.
    const char* kept[] = {"replays/replay1000.rpl", "replays/best.rpl", "replays/replay01.rpl",
                          "replays/replay000.rpl.old", "high/vexorb-000-VP.rpl", "high/replay000.rpl"};
    for (const char* p : doomed) write_text_file(p, "x");
    for (const char* p : kept) write_text_file(p, "x");
    delete_numbered_replays();
    for (const char* p : doomed) EXPECT_FALSE(file_exists(p)) << p;
    for (const char* p : kept) EXPECT_TRUE(file_exists(p)) << p;
    EXPECT_EQ(numbered_replay_path(7), "replays/replay007.rpl");
    // Three digits are the least, not the most: 1234 gets a path, though the deletion stops at
    // 999.
    EXPECT_EQ(numbered_replay_path(1234), "replays/replay1234.rpl");
}

TEST(LevelGameDeathTest, WithoutTileSheetsTheProgramEndsWithStatusOne) {
    Folder f;
    std::remove("graphics/tiles-mask.pcx");
    // The call runs in a child process, so its exit does not end the test run. The last argument
    // is matched against what the child writes to stderr.
    EXPECT_EXIT(build_level_game(40, "cave.map", 1), ::testing::ExitedWithCode(1), "tiles-mask.pcx");
}

// A second level asking for 300 units: loaded as 255 with one line,
// it is recorded and played back with the same tank.
TEST(ReplayPlayback, ALevelWithMoreFuelThanAByteReplaysWithTheTankItWasFlownWith) {
    Folder f;
    Folder::write_pack("vexorb.lp", run_folder::pack_text({"cave.map", "cave.map"}, 300));
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(pack_load());
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "vexorb: maps/vexorb.lp level 2 (cave.map): fuel 300 is more than a replay can hold; using 255\n");
    ASSERT_EQ(level_fuel[1], 255);
    current_level = 1;
    chosen_ship = 0;
    current_game = build_level_game(level_fuel[1], level_map_file[1].c_str(), chosen_ship);
    // Kept as a number, since playback_open later puts a game of its own behind current_game.
    int flown_with = current_game->fuel;
    recording_open();
    Uint8 keys[KEY_COUNT] = {};
    recording_frame(keys, 3);
    // Recording and playback share replay_file, so the attempt is ended before the same file is
    // opened to be read.
    session_end();
    ASSERT_TRUE(playback_open("replays/replay000.rpl"));
    EXPECT_EQ(current_game->fuel, flown_with);
    session_end();
}
