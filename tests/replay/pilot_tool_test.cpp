// SPDX-License-Identifier: GPL-3.0-or-later
// The pilot from the command line, on the small cave of the test folder: a
// flight it finds must really win the level, it keeps a faster win it is
// given, and a pack's table reports wins and failures with their reasons.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "replay/replay_file.h"
#include "support/run_folder.h"

using run_folder::Folder;

namespace {

struct ToolRun {
    int status = -1;
    std::string output;
    std::string error_output;
};

// The tools work in this folder: the pilot, which would go to the build's
// game folder by itself, is told so.
ToolRun run_tool(const std::string& tool, const std::string& args) {
    std::string here = tool == "vexorb-pilot" && args.find("--game") == std::string::npos ? " --game ." : "";
    std::string cmd =
        "'" VEXORB_TOOLS_DIR "/" + tool + "' " + args + here + " > tool-out.txt 2> tool-err.txt";
    int raw = std::system(cmd.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = read_text_file("tool-out.txt");
    run.error_output = read_text_file("tool-err.txt");
    return run;
}

// The frames of a script's recorded win, or -1 when it is no win.
int frames_of_win(const std::string& script) {
    ToolRun run = run_tool("vexorb-demo", "record " + script + " check.rpl");
    EXPECT_EQ(run.status, 0) << run.error_output;
    int ship, frames;
    char name[256];
    if (read_replay_info("check.rpl", ship, frames, name) != CYCLE_LEVEL_DONE) return -1;
    return frames;
}

}  // namespace

TEST(PilotTool, FliesTheMapsOwnWayToAWinAndKeepsTheFasterOne) {
    Folder f;
    ToolRun run = run_tool("vexorb-pilot", "fly vexorb.lp cave.map --ship 1 --out cave.txt --game .");
    ASSERT_EQ(run.status, 0) << run.error_output;
    std::string script = read_text_file("cave.txt");
    EXPECT_NE(script.find("\npack vexorb.lp cave.map\nship 1\n"), std::string::npos) << script;
    // The ball before the way out.
    size_t ball = script.find("\n# catch\n"), out = script.find("\n# out over the top\n");
    ASSERT_NE(ball, std::string::npos) << script;
    ASSERT_NE(out, std::string::npos) << script;
    EXPECT_LT(ball, out);
    int frames = frames_of_win("cave.txt");
    ASSERT_GT(frames, 0) << "the pilot's flight must end the level";
    EXPECT_NE(run.output.find("cave.map ship 1: won in " + std::to_string(frames) + " frames"), std::string::npos)
        << run.output;

    // A win that ends sooner is kept; a slower one is flown over.
    write_text_file("mine.txt", script);
    run = run_tool("vexorb-pilot", "fly vexorb.lp 1 --ship 1 --out mine.txt");
    ASSERT_EQ(run.status, 0) << run.error_output;
    EXPECT_NE(run.output.find("the win already in the file, as fast or faster, is kept"), std::string::npos)
        << run.output;
    EXPECT_EQ(read_text_file("mine.txt"), script);
    // A slower win, flown with stops along a hand-written route.
    write_text_file("slow.route", "map cave.map 40\nship 1\nstop 10 2\nstop 6 2\nstop 3.5 6\ncatch\nexit\n");
    run = run_tool("vexorb-demo", "search slow.route slow.txt");
    ASSERT_EQ(run.status, 0) << run.error_output;
    std::string slow = read_text_file("slow.txt");
    write_text_file("slow.txt", "pack vexorb.lp cave.map\n" + slow.substr(slow.find("\nship 1\n") + 1));
    ASSERT_GT(frames_of_win("slow.txt"), frames);
    run = run_tool("vexorb-pilot", "fly vexorb.lp cave.map --ship 1 --out slow.txt");
    ASSERT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(frames_of_win("slow.txt"), frames);
}

TEST(PilotTool, PackTableGivesEveryLevelAndShipAndItsFaults) {
    Folder f;
    // The folder's pack: the cave, then the cave again with fuel no replay can keep.
    ToolRun run = run_tool("vexorb-pilot", "pack vexorb.lp");
    EXPECT_EQ(run.status, 1) << "not every flight was won";
    for (int ship = 0; ship < 3; ship++) {
        std::string row = "cave.map                    " + std::to_string(ship) + "  yes";
        EXPECT_NE(run.output.find(row), std::string::npos) << row << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("level fuel 300 does not fit the replay's fuel byte"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("3 of 6 flights won in "), std::string::npos) << run.output;

    struct Case {
        const char* args;
        int status;
        const char* error;
    };
    write_text_file("wall.route", "stop 0 5   # into the wall\ncatch\nexit\n");
    const Case cases[] = {
        {"fly vexorb.lp 3 --ship 0 --out x.txt", 1, "vexorb-pilot: maps/vexorb.lp has 2 levels, not 3\n"},
        {"fly vexorb.lp none.map --ship 0 --out x.txt", 1,
         "vexorb-pilot: maps/vexorb.lp has no level that plays none.map\n"},
        {"fly vexorb.lp cave.map --ship 0 --out x.txt --route none.route", 1, "none.route: cannot read the file"},
        {"fly vexorb.lp cave.map --ship 0 --out x.txt --route wall.route", 1, "no way found; furthest: line 1: "},
        {"pack none.lp", 1, "vexorb-pilot: cannot read the level pack maps/none.lp\n"},
        {"fly vexorb.lp cave.map --ship 0 --out x.txt --game nowhere", 1,
         "vexorb-pilot: cannot enter the game folder nowhere\n"},
        {"fly vexorb.lp cave.map --ship 3 --out x.txt", 2, "usage: vexorb-pilot fly"},
        {"fly vexorb.lp cave.map --out x.txt", 2, "usage: vexorb-pilot fly"},
        {"land vexorb.lp", 2, "usage: vexorb-pilot fly"},
    };
    for (const Case& c : cases) {
        run = run_tool("vexorb-pilot", c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.error_output.find(c.error), std::string::npos) << c.args << "\n" << run.error_output;
        EXPECT_FALSE(file_exists("x.txt")) << c.args;
    }
    run = run_tool("vexorb-pilot", "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("usage: vexorb-pilot fly", 0), 0u);
}
