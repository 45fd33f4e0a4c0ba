// SPDX-License-Identifier: GPL-3.0-or-later
// The demo tool from the command line: recording a script, its faults, and
// the autopilot's search, whose script must really complete the level.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "replay/replay_file.h"
#include "support/run_folder.h"
#include "support/tool_run.h"

using run_folder::Folder;

namespace {

// Runs the built demo tool in the current folder (a run-time folder).
ToolRun run_tool(const std::string& args) { return run_built_tool("vexorb-demo", args); }

}  // namespace

TEST(DemoTool, RecordsAScriptAndReportsItsEnd) {
    Folder f;
    write_text_file("lost.txt", "pack vexorb.lp 1\nship 1\nhold thrust 30\nidle 900\n");
    ToolRun run = run_tool("record lost.txt demos/lost.rpl --game .");
    ASSERT_EQ(run.status, 0) << run.error_output;
    int ship, frames;
    char name[256];
    EXPECT_EQ(read_replay_info("demos/lost.rpl", ship, frames, name), CYCLE_SHIP_LOST);
    EXPECT_EQ(ship, 1);
    EXPECT_STREQ(name, "cave.map");
    char line[128];
    // A frame lasts 18 ms. Whole seconds are frames * 18 / 1000, and the hundredths are the
    // tenfold milliseconds cut to two digits: 11 frames are 198 ms, giving 0 and 19, written as
    // 0.19.
    std::snprintf(line, sizeof line, "demos/lost.rpl: result 1 (ship lost) after %d frames (%d.%02d s)\n", frames,
                  frames * 18 / 1000, frames * 18 / 10 % 100);
    EXPECT_EQ(run.output, line);
    // The number of unused steps depends on how long the fall takes, so only the fixed words
    // around it are checked.
    EXPECT_NE(run.error_output.find("lost.txt: warning: "), std::string::npos) << run.error_output;
    EXPECT_NE(run.error_output.find(" scripted steps come after the end of the level"), std::string::npos);

    write_text_file("short.txt", "map cave.map 40\nship 0\nidle 10\n");
    // Without --game the tool works in the current folder. The 10 idle steps and the Escape make
    // the 11 frames.
    run = run_tool("record short.txt short.rpl");
    ASSERT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(run.output, "short.rpl: result 3 (given up) after 11 frames (0.19 s)\n");
    EXPECT_EQ(run.error_output, "short.txt: warning: the script ended before the level; Escape ended it\n");
}

TEST(DemoTool, FaultsStopWithTheirPlaceAndWriteNothing) {
    Folder f;
    write_text_file("bad.txt", "pack vexorb.lp 1\nship 1\nhold thrus 3\n");
    write_text_file("far.txt", "pack vexorb.lp 9\nship 1\nidle 3\n");
    struct Case {
        const char* args;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"record bad.txt out.rpl", 1,
         "bad.txt:3: unknown key 'thrus' (thrust, retro, left, right, fire or attractor)\n"},
        {"record far.txt out.rpl", 1, "far.txt: maps/vexorb.lp has 2 levels, not 9\n"},
        {"record none.txt out.rpl", 1, "none.txt: cannot read the file\n"},
        {"record bad.txt out.rpl --game nowhere", 1,
         "bad.txt:3: unknown key 'thrus' (thrust, retro, left, right, fire or attractor)\n"},
        {"record far.txt out.rpl --game nowhere", 1, "vexorb-demo: cannot enter the game folder nowhere\n"},
        // A device, a FIFO or a folder as the output is refused, never replaced.
        {"record short.txt /dev/full", 1, "short.txt: cannot write /dev/full: not a regular file\n"},
        {"record short.txt fifo.rpl", 1, "/fifo.rpl: not a regular file\n"},
        {"record short.txt replays", 1, "/replays: Is a directory\n"},
        {"search none.route /dev/null", 1, "none.route: cannot read the file\n"},
        {"par /dev/full demos/none.rpl", 1, ""},
    };
    write_text_file("short.txt", "map cave.map 40\nship 0\nidle 10\n");
    ASSERT_EQ(mkfifo("fifo.rpl", 0644), 0);
    for (const Case& c : cases) {
        ToolRun run = run_tool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        // An output named in the line comes out as an absolute path: its end is compared.
        const std::string said = run.error_output, wanted = c.error;
        if (wanted[0] == '/') {
            EXPECT_EQ(said.size() > wanted.size() ? said.substr(said.size() - wanted.size()) : said, wanted)
                << c.args;
            EXPECT_EQ(said.rfind("short.txt: cannot write /", 0), 0u) << said;
        } else if (!wanted.empty()) {
            EXPECT_EQ(said, wanted) << c.args;
        }
        EXPECT_FALSE(file_exists("out.rpl")) << c.args;
    }
    struct stat st;
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(lstat("fifo.rpl", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    for (const char* args : {"", "record bad.txt", "record a b c", "play bad.txt out.rpl", "record a b --fast"}) {
        ToolRun run = run_tool(args);
        EXPECT_EQ(run.status, 2) << args;
        // One line saying what is wrong, then the usage.
        EXPECT_EQ(run.error_output.rfind("vexorb-demo: ", 0), 0u) << args;
        size_t usage = run.error_output.find("usage: vexorb-demo record SCRIPT OUT.rpl [--game DIR]\n");
        EXPECT_EQ(usage, run.error_output.find('\n') + 1) << args << "\n" << run.error_output;
    }
}

TEST(DemoTool, SearchFindsKeysThatCompleteTheLevel) {
    Folder f;
    // The cave's ball stand is at column 3 of its bottom row but one; the
    // ship starts in the sky above the middle.
    write_text_file("cave.route",
                    "map cave.map 40\nship 1\n"
                    "via 6 2      # over to the left\n"
                    "stop 3.5 6   # above the stand\n"
                    "catch\n"
                    "exit         # and away\n");
    ToolRun run = run_tool("search cave.route cave.txt");
    ASSERT_EQ(run.status, 0) << run.error_output;
    std::string script = read_text_file("cave.txt");
    // The script repeats the map and ship lines of the route, so it can be recorded without it.
    EXPECT_EQ(script.rfind("# Flown by the autopilot along cave.route.\nmap cave.map 40\nship 1\n\n# over to the left\n", 0),
              0u)
        << script;
    // The comment on a route line becomes the heading of the keys flown for it; catch has no
    // comment, so the command itself is the heading.
    for (const char* heading : {"\n# above the stand\n", "\n# catch\n", "\n# and away\n"})
        EXPECT_NE(script.find(heading), std::string::npos) << heading;

    // The search's own word is not enough: its keys are played again from the start, and the
    // replay must say that the level was completed.
    run = run_tool("record cave.txt cave.rpl");
    ASSERT_EQ(run.status, 0) << run.error_output;
    int ship, frames;
    char name[256];
    EXPECT_EQ(read_replay_info("cave.rpl", ship, frames, name), CYCLE_LEVEL_DONE);
    EXPECT_EQ(run.error_output, "");  // not a step too many or too few

    // A route that cannot be flown: the ball is never reached.
    write_text_file("wall.route", "map cave.map 40\nship 1\nstop 0 5\ncatch\nexit\n");
    run = run_tool("search wall.route wall.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.error_output.find("wall.route: no way found; furthest: line 3: "), std::string::npos)
        << run.error_output;
    EXPECT_FALSE(file_exists("wall.txt"));
    // What was flown before giving up is kept under another name, so the name asked for never
    // holds a script that does not finish.
    EXPECT_TRUE(file_exists("wall.txt.unfinished"));
}
