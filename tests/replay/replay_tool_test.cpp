// SPDX-License-Identifier: GPL-3.0-or-later
// The replay tool from the command line: verifying shipped and damaged
// replays, what info shows, and the flight as pictures.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "replay/replay_time.h"
#include "support/replay_fixture.h"
#include "support/temp_dir.h"

namespace {

const std::string game_dir = VEXORB_GAME_DIR;
// Built from game_dir, which must stay defined above it: constants in one file are set up in the
// order they are written.
const std::string demo1 = game_dir + "/demos/demo1.rpl";

// What one run of the tool left behind. A status of -1 stands for a run that did not exit
// normally, and no case expects it.
struct ToolRun {
    int status = -1;
    std::string output;
    std::string error_output;
};

// Runs the tool through the shell with both streams sent to files in dir. Those files are
// overwritten by the next run, so their text is read into the result before returning. The
// arguments go into the command as they are, so callers put their own quotes around paths.
ToolRun run_tool(const TempDir& dir, const std::string& args) {
    std::string out = dir.file("tool-out.txt"), err = dir.file("tool-err.txt");
    std::string cmd = "'" VEXORB_TOOLS_DIR "/vexorb-replay' " + args + " > '" + out + "' 2> '" + err + "'";
    int raw = std::system(cmd.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = read_text_file(out);
    run.error_output = read_text_file(err);
    return run;
}

// A copy of a shipped demo with some bytes changed first.
std::string changed_demo(const TempDir& dir, const std::string& name, void (*change)(std::string&)) {
    // The change is made to a copy in memory and written to the test's folder, so the shipped demo
    // stays as it is.
    std::string bytes = read_text_file(demo1);
    change(bytes);
    return dir.write(name, bytes);
}

// Where a record starts: 260 bytes of header, then 7 bytes for each record, counted from 0. Record
// 300 starts at byte 2360, and its result is 6 bytes further on.
size_t record_offset(int record) { return 260 + 7 * (size_t)record; }

// Records in the shipped demo (its length changes when its level is flown again).
int demo1_records() { return (int)((read_text_file(demo1).size() - 260) / 7); }

}  // namespace

// Each damaged copy must fail for its own reason, and the untouched copy shows that the demo
// itself passes. Success is reported on stdout and failure on stderr, in either case as exactly
// one line.
TEST(ReplayTool, VerifyPassesOnlyAFlightThatEndsAsRecorded) {
    TempDir dir;
    const int records = demo1_records();
    // The edit below writes to records 300 to 379, so the demo must be longer than that.
    ASSERT_GT(records, 500);
    const int cut_at = records / 2;
    std::string good = changed_demo(dir, "good.rpl", [](std::string&) {});
    // Thrust held for 80 steps in the middle of the flight.
    std::string keys = changed_demo(dir, "keys.rpl", [](std::string& b) {
        // The first byte of a record is thrust, so only that key changes and the recorded results
        // stay.
        for (int r = 300; r < 380; r++) b[record_offset(r)] = 1;
    });
    // Three bytes of the next record are left in the file. The message must still give cut_at
    // records, as a partial one does not count.
    std::string cut = dir.write("cut.rpl", read_text_file(demo1).substr(0, record_offset(cut_at) + 3));
    std::string no_map = changed_demo(dir, "nomap.rpl", [](std::string& b) {
        std::string name = "gone.map";
        // The whole field of 256 bytes is rewritten, so nothing of the old name remains after the
        // new one.
        for (size_t i = 0; i < 256; i++) b[2 + i] = i < name.size() ? name[i] : '\0';
    });
    // The same flight claimed to end one step early.
    std::string early = changed_demo(dir, "early.rpl", [](std::string& b) {
        size_t last = (b.size() - 260) / 7 - 1;
        // The variable last is the index of the final record. Giving the one before it result 2
        // makes the replay claim an end at a step where the ship is still flying.
        b[record_offset((int)last - 1) + 6] = 2;
    });
    struct Case {
        std::string path;
        int status;
        std::string out;  // start of the line on stdout or stderr
    };
    // The texts stop before the frame number wherever it depends on the flight, so the demo can be
    // flown again without changing this table.
    const Case cases[] = {
        {good, 0, good + ": verified: result 2 (level done) on frame "},
        {keys, 1, keys + ": frame "},
        {cut, 1, cut + ": cut short: the file ends after " + std::to_string(cut_at) +
                     " records without an ending result\n"},
        {no_map, 1, no_map + ": cannot read the map maps/gone.map in the game folder " + game_dir + "\n"},
        {early, 1, early + ": frame "},
    };
    for (const Case& c : cases) {
        ToolRun run = run_tool(dir, "verify '" + c.path + "' --game '" + game_dir + "'");
        EXPECT_EQ(run.status, c.status) << c.path << "\n" << run.error_output;
        const std::string& text = c.status == 0 ? run.output : run.error_output;
        EXPECT_EQ(text.compare(0, c.out.size(), c.out), 0) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    // What differed is said in full.
    ToolRun early_run = run_tool(dir, "verify '" + early + "' --game '" + game_dir + "'");
    EXPECT_NE(early_run.error_output.find(": expected result 2 (level done), got 0 (flying)\n"), std::string::npos)
        << early_run.error_output;
    ToolRun keys_run = run_tool(dir, "verify '" + keys + "' --game '" + game_dir + "'");
    // Which result was expected depends on where the changed flight first goes another way, so the
    // number is left out.
    EXPECT_NE(keys_run.error_output.find(": expected result "), std::string::npos) << keys_run.error_output;
}

// A key byte of 2 instead of 1 flies the same and ends the same: only the
// fingerprints, which take in the keys of every step, see it.
TEST(ReplayTool, FingerprintsCatchAChangeThatEndsTheSameWayAndNameItsFrames) {
    TempDir dir;
    // The copy is named good.rpl so that good.fingerprints, made next, lies beside it under the
    // same stem, where verify finds it without being told.
    const std::string good = changed_demo(dir, "good.rpl", [](std::string&) {});
    const std::string prints = dir.file("good.fingerprints");
    ToolRun made = run_tool(dir, "fingerprint '" + good + "' '" + prints + "' --game '" + game_dir + "'");
    ASSERT_EQ(made.status, 0) << made.error_output;
    int changed_record = -1;
    std::string bytes = read_text_file(good);
    // Looks for the first key held at or after record 200, without running past the last whole
    // record. Only the six key bytes are searched, since changing the seventh would change the
    // result.
    for (int r = 200; changed_record < 0 && record_offset(r) + 7 <= bytes.size(); r++)
        for (int k = 0; k < 6; k++)
            if (bytes[record_offset(r) + k] == 1) {
                bytes[record_offset(r) + k] = 2;
                changed_record = r;
                break;
            }
    ASSERT_GE(changed_record, 0);
    const std::string changed = dir.write("changed.rpl", bytes);
    std::string unread = read_text_file(good);
    // Byte 252 lies inside the name field, which covers bytes 2 to 257.
    unread[2 + 250] = 'x';
    const std::string other_bytes = dir.write("other-bytes.rpl", unread);
    // Records are counted from 0 and frames from 1.
    const int frame = changed_record + 1;
    // A fingerprint is noted every 55 frames, so a change shows at the next multiple of 55. A
    // change in record 200 is frame 201, and (201 + 54) / 55 * 55 gives 220, reported as frames
    // 166..220.
    const int noted = (frame + 54) / 55 * 55;
    std::string planted_text = read_text_file(prints);
    // The line break in front makes this match a whole frame number at the start of a line, not
    // the tail of a longer one.
    size_t line = planted_text.find("\n550 ");
    ASSERT_NE(line, std::string::npos) << planted_text;
    // The searched text is 5 characters long, so line + 6 is the second character of the
    // fingerprint. Choosing between '0' and '1' makes sure that the new character differs from the
    // old.
    planted_text[line + 6] = planted_text[line + 6] == '0' ? '1' : '0';
    const std::string planted = dir.write("planted.fingerprints", planted_text);
    dir.write("bad.fingerprints", "55 zz\n");
    struct Case {
        std::string args;
        int status;
        std::string said;  // start of the line on stdout or stderr
    };
    // The changed copy is tried twice. With no fingerprints beside it only the ending is checked,
    // and it passes; when the prints of good.rpl are named, the same file fails. The planted case
    // is the reverse: the replay is right and its fingerprint is not, so only the frame is
    // reported.
    const Case cases[] = {
        // Beside the replay, the fingerprints are taken without being named.
        {"verify '" + good + "'", 0, good + ": verified: result 2 (level done) on frame "},
        {"verify '" + changed + "'", 0, changed + ": verified: result 2 (level done) on frame "},
        {"verify '" + changed + "' --fingerprints '" + prints + "'", 1,
         changed + ": frame " + std::to_string(noted) +
             ": the play state differs from its fingerprint (it changed in frames " +
             std::to_string(noted - 54) + ".." + std::to_string(noted) +
             "); not the replay its fingerprints " + prints +
             " were made from (flown again? make fingerprints)\n"},
        // A byte the game never reads (past the map name's end): the same play, another file.
        {"verify '" + other_bytes + "' --fingerprints '" + prints + "'", 1,
         other_bytes + ": not the replay its fingerprints " + prints +
             " were made from (flown again? make fingerprints)\n"},
        {"verify '" + good + "' --fingerprints '" + planted + "'", 1,
         good + ": frame 550: the play state differs from its fingerprint (it changed in frames 496..550)\n"},
        {"verify '" + good + "' --fingerprints '" + dir.file("bad.fingerprints") + "'", 1,
         good + ": " + dir.file("bad.fingerprints") + ":1: not a fingerprint line"},
        {"verify '" + good + "' --fingerprints '" + dir.file("none") + "'", 1,
         good + ": " + dir.file("none") + ": cannot read the fingerprints: No such file or directory\n"},
        {"fingerprint '" + good + "' /dev/full", 1,
         "vexorb-replay: cannot write /dev/full: not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun run = run_tool(dir, c.args + " --game '" + game_dir + "'");
        EXPECT_EQ(run.status, c.status) << run.error_output;
        const std::string& text = c.status == 0 ? run.output : run.error_output;
        EXPECT_EQ(text.compare(0, c.said.size(), c.said), 0) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    // The table compares only the start of the line. This run looks further along it, to show that
    // the fingerprints were really used and not just passed over.
    ToolRun with = run_tool(dir, "verify '" + good + "' --game '" + game_dir + "'");
    EXPECT_NE(with.output.find("the play state as its fingerprints say at every step"), std::string::npos)
        << with.output;
}

TEST(ReplayTool, InfoShowsTheHeaderTheEndAndTheParTime) {
    TempDir dir;
    using replay_fixture::replay_bytes;
    // Three steps: thrust+left, thrust+fire, then attractor with the end.
    std::string path = dir.write("three.rpl", replay_bytes("cave.map", 40, 1,
                                                           {{1, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0},
                                                            {0, 0, 0, 0, 0, 1, 2}}));
    // The temporary folder serves as the game folder here, so the par times are the test's own. It
    // has no maps/, which shows that info works without the map.
    std::system(("mkdir -p '" + dir.file("proofs") + "'").c_str());
    // Only the middle line fits both map and ship. The others share one of the two, so a lookup by
    // map alone or by ship alone would show a wrong par.
    write_text_file(dir.file("proofs/par.txt"), "cave.map 0 9\ncave.map 1 2296\nother.map 1 5\n");
    ToolRun run = run_tool(dir, "info '" + path + "' --game '" + dir.path() + "'");
    ASSERT_EQ(run.status, 0) << run.error_output;
    // Three steps of 18 ms are 54 ms, shown as 05. The key line counts the steps in which each key
    // is held, so thrust, down in the first two records, gives 2.
    EXPECT_EQ(run.output,
              "map     cave.map\n"
              "ship    1\n"
              "fuel    40\n"
              "frames  3\n"
              "time    00:00'05  par " + format_replay_time(2296) + "\n"
              "result  2 (level done)\n"
              "keys    thrust 2 retro 0 left 1 right 0 fire 1 attractor 1\n");
    // Checked on its own because the text above is built with the same function: 2296 steps are
    // 41328 ms.
    EXPECT_EQ(format_replay_time(2296), "00:41'32");

    // Cut short and without a par line for its ship: the end of the file is
    // the last frame, as the game counts it.
    std::string cut = dir.write("cut.rpl", replay_bytes("cave.map", 40, 2, {{0, 0, 0, 1, 0, 0, 0}}));
    // This replay flies ship 2, for which par.txt has no line. Its one record and the end of the
    // file make 2 frames, or 36 ms, and the time stands without a par.
    run = run_tool(dir, "info '" + cut + "' --game '" + dir.path() + "'");
    ASSERT_EQ(run.status, 0) << run.error_output;
    EXPECT_NE(run.output.find("frames  2\ntime    00:00'03\nresult  -1 (cut short, no ending record)\n"),
              std::string::npos)
        << run.output;
}

TEST(ReplayTool, FilesItCannotTakeGetOneLineAndStatus1) {
    TempDir dir;
    using replay_fixture::replay_bytes;
    // A header with no records is exactly 260 bytes long, so cutting off one byte gives the
    // longest file that is still too short.
    std::string header = replay_bytes("cave.map", 40, 0, {});
    std::string not_replay = header;
    not_replay[0] = '#';
    std::system(("mkdir '" + dir.file("folder.rpl") + "'").c_str());
    struct Case {
        std::string name;
        std::string bytes;  // empty: no file written
        std::string reason;
    };
    // The file called empty.rpl holds one byte, because an empty string in this table means that
    // no file is written. The folder case relies on that too: its folder was made above.
    const Case cases[] = {
        {"missing.rpl", "", "cannot open the file: No such file or directory"},
        {"folder.rpl", "", "cannot open the file: not a regular file"},
        {"empty.rpl", std::string(1, '\x20'), "too short for a replay (1 bytes; the header alone is 260)"},
        {"short.rpl", header.substr(0, 259), "too short for a replay (259 bytes; the header alone is 260)"},
        {"text.rpl", not_replay, "not a replay (it does not start with a replay header)"},
        {"ship.rpl", replay_bytes("cave.map", 40, 3, {{0, 0, 0, 0, 0, 0, 2}}),
         "refused: ship 3 (a replay's ship is 0, 1 or 2)"},
        {"path.rpl", replay_bytes("../cave.map", 40, 0, {{0, 0, 0, 0, 0, 0, 2}}),
         "refused: the map name \"../cave.map\" is not a file name inside maps/"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) dir.write(c.name, c.bytes);
        // Both commands must refuse a file in the same words, so info shows nothing of a header
        // that verify would not take.
        for (const char* command : {"info", "verify"}) {
            ToolRun run = run_tool(dir, std::string(command) + " '" + dir.file(c.name) + "' --game '" + game_dir + "'");
            EXPECT_EQ(run.status, 1) << command << " " << c.name;
            EXPECT_EQ(run.error_output, dir.file(c.name) + ": " + c.reason + "\n") << command;
            EXPECT_EQ(run.output, "") << command << " " << c.name;
        }
    }
}

TEST(ReplayTool, FramesDrawsEveryNthStepAndTheLast) {
    TempDir dir;
    std::system(("mkdir '" + dir.file("pictures") + "'").c_str());
    // Every third of the flight, and its last frame when that is not one of them.
    const int records = demo1_records();
    // A third of the length makes sure there are at least two regular pictures to compare,
    // whatever the length of the demo.
    const int every = records / 3;
    ASSERT_GT(every, 1);
    auto picture_name = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "pictures/frame%05d.png", frame);
        return dir.file(name);
    };
    ToolRun run = run_tool(dir, "frames '" + demo1 + "' '" + dir.file("pictures") + "' --every " +
                                    std::to_string(every) + " --game '" + game_dir + "'");
    ASSERT_EQ(run.status, 0) << run.error_output;
    std::string first = read_text_file(picture_name(every));
    std::string second = read_text_file(picture_name(2 * every));
    // A PNG file starts with these eight bytes. Loading it below also shows that the picture can
    // be decoded and has the size of the screen.
    EXPECT_EQ(first.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    SDL_Surface* picture = IMG_Load(picture_name(every).c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 320);
    EXPECT_EQ(picture->h, 240);
    SDL_FreeSurface(picture);
    // The camera follows the ship: the views differ.
    EXPECT_NE(first, second);
    EXPECT_FALSE(file_exists(picture_name(every + 1)));
    EXPECT_TRUE(file_exists(picture_name(records)));
    // The last frame adds a picture only if it is not a multiple of every: 1000 records give every
    // 333, so frames 333, 666 and 999 and then 1000, which is 4 pictures.
    int expected = records / every + (records % every != 0);
    EXPECT_NE(run.output.find(" " + std::to_string(expected) + " pictures of "), std::string::npos) << run.output;

    struct Case {
        std::string args;
        int status;
    };
    // A wrong command line gives status 2, apart from the 1 for a file that cannot be used. The
    // usage text goes to stderr then, but to stdout when it was asked for.
    const Case usage_cases[] = {
        {"frames '" + demo1 + "' '" + dir.file("pictures") + "' --every 0", 2},
        {"frames '" + demo1 + "' '" + dir.file("pictures") + "' --every x", 2},
        {"frames '" + demo1 + "' '" + dir.file("pictures") + "'", 2},
        {"verify", 2},
        {"--help", 0},
    };
    for (const Case& c : usage_cases) {
        ToolRun r = run_tool(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE((c.status == 0 ? r.output : r.error_output).find("usage: vexorb-replay info FILE"),
                  std::string::npos)
            << c.args;
    }
    // A missing OUTDIR is made, with its parents; a file in its place is said.
    run = run_tool(dir, "frames '" + demo1 + "' '" + dir.file("new/folder") + "' --every " +
                            std::to_string(records) + " --game '" + game_dir + "'");
    EXPECT_EQ(run.status, 0) << run.error_output;
    char last[32];
    // With every equal to the number of records, the last frame is the only picture of this run.
    std::snprintf(last, sizeof last, "new/folder/frame%05d.png", records);
    EXPECT_TRUE(file_exists(dir.file(last)));
    // An ordinary file now has the name that the next run gives as its output folder.
    dir.write("file", "");
    run = run_tool(dir,
                   "frames '" + demo1 + "' '" + dir.file("file") + "' --every 5 --game '" + game_dir + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error_output, dir.file("file") + ": not a folder to write pictures into\n");
}
