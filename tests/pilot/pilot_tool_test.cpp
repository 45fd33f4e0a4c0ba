// SPDX-License-Identifier: GPL-3.0-or-later
// The pilot from the command line, on the small cave of the test folder: a
// flight it finds must really win the level, it keeps a faster win it is
// given, and a pack's table reports wins and failures with their reasons.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay/replay_file.h"
#include "support/disk_full.h"
#include "support/run_folder.h"
#include "support/tool_run.h"

using run_folder::Folder;

namespace {

// The tools work in this folder: the pilot, which would go to the build's
// game folder by itself, is told so.
ToolRun run_tool(const std::string& tool, const std::string& args) {
    std::string here = tool == "vexorb-pilot" && args.find("--game") == std::string::npos ? " --game ." : "";
    return run_built_tool(tool, args + here);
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
    // A win leaves its script and nothing beside it.
    for (const std::string& name : folder_names("."))
        EXPECT_EQ(name.find("cave.txt."), std::string::npos) << name;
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
    EXPECT_FALSE(file_exists("slow.txt.unfinished"));
    std::string slow = read_text_file("slow.txt");
    write_text_file("slow.txt", "pack vexorb.lp cave.map\n" + slow.substr(slow.find("\nship 1\n") + 1));
    ASSERT_GT(frames_of_win("slow.txt"), frames);
    run = run_tool("vexorb-pilot", "fly vexorb.lp cave.map --ship 1 --out slow.txt");
    ASSERT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(frames_of_win("slow.txt"), frames);
}

TEST(PilotTool, PackTableGivesEveryLevelAndShipAndItsFaults) {
    Folder f;
    // The cave, then a level whose map is missing.
    Folder::write_pack("vexorb.lp", run_folder::pack_text({"cave.map", "none.map"}));
    ToolRun run = run_tool("vexorb-pilot", "pack vexorb.lp");
    EXPECT_EQ(run.status, 1) << "not every flight was won";
    for (int ship = 0; ship < 3; ship++) {
        std::string row = "cave.map                    " + std::to_string(ship) + "  yes";
        EXPECT_NE(run.output.find(row), std::string::npos) << row << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("cannot read the map file maps/none.map"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("3 of 6 flights won in "), std::string::npos) << run.output;

    struct Case {
        const char* args;
        int status;
        std::string error;
    };
    Folder::write_pack("vexorb.lp", run_folder::pack_text({"cave.map", "cave.map"}));
    write_text_file("wall.route", "stop 0 5   # into the wall\ncatch\nexit\n");
    const Case cases[] = {
        {"fly vexorb.lp 3 --ship 0 --out x.txt", 1, "vexorb-pilot: maps/vexorb.lp has 2 levels, not 3\n"},
        {"fly vexorb.lp none.map --ship 0 --out x.txt", 1,
         "vexorb-pilot: maps/vexorb.lp has no level that plays none.map\n"},
        {"fly vexorb.lp cave.map --ship 0 --out x.txt --route none.route", 1,
         "none.route: cannot read the file"},
        {"fly vexorb.lp cave.map --ship 0 --out x.txt --route wall.route", 1,
         "no way found; furthest: line 1: "},
        {"pack none.lp", 1, "vexorb-pilot: cannot read the level pack maps/none.lp\n"},
        {"fly vexorb.lp cave.map --ship 0 --out x.txt --game nowhere", 1,
         "vexorb-pilot: cannot enter the game folder nowhere\n"},
        {"fly vexorb.lp cave.map --ship 3 --out x.txt", 2, "usage: vexorb-pilot fly"},
        // "-1" is an unknown option; a level number out of range is named.
        {"route vexorb.lp -1", 2, "vexorb-pilot: unknown option '-1'\n"},
        {"route vexorb.lp 65", 1, "vexorb-pilot: the command line:1: level '65' is not a number from 1 to 64\n"},
        // Refused before any search, and nothing is made beside it.
        {"fly vexorb.lp cave.map --ship 0 --out /dev/full", 1,
         "vexorb-pilot: cannot write /dev/full: not a regular file\n"},
        {"fly vexorb.lp cave.map --ship 0 --out nowhere/x.txt", 1,
         "vexorb-pilot: cannot write " + f.dir.file("nowhere/x.txt") + ": No such file or directory\n"},
        {"fly vexorb.lp cave.map --out x.txt", 2, "usage: vexorb-pilot fly"},
        {"land vexorb.lp", 2, "usage: vexorb-pilot fly"},
    };
    for (const Case& c : cases) {
        run = run_tool("vexorb-pilot", c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.error_output.find(c.error), std::string::npos) << c.args << "\n" << run.error_output;
        EXPECT_FALSE(file_exists("x.txt")) << c.args;
    }
    EXPECT_FALSE(file_exists("/dev/full.unfinished"));
    run = run_tool("vexorb-pilot", "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("usage: vexorb-pilot fly", 0), 0u);
}

namespace {

// A run-time folder with the game's own pictures and sounds, for flying
// real levels: shipped ones and caves compiled here.
class GameFolder {
public:
    GameFolder() {
        previous = getcwd(nullptr, 0);
        EXPECT_EQ(chdir(dir.path().c_str()), 0);
        for (const char* sub : {"graphics", "sound"})
            EXPECT_EQ(symlink((std::string(VEXORB_GAME_DIR) + "/" + sub).c_str(), sub), 0);
        mkdir("maps", 0755);
    }
    ~GameFolder() {
        if (previous != nullptr && chdir(previous) != 0) std::perror("chdir");
        std::free(previous);
    }
    // A one-level pack NAME.lp of the map, compiled from a level source.
    void add_level(const std::string& source, const std::string& map, const std::string& pack) {
        ToolRun run = run_tool("vexorb-map", "build " + source + " maps/" + map +
                                                 " --terrain " VEXORB_SOURCE_DIR
                                                 "/data/art/terrain.txt --mask graphics/tiles-mask.pcx");
        ASSERT_EQ(run.status, 0) << run.error_output;
        write_text_file(pack + ".txt", "1\nmap " + map + "\ntitle A CAVE\ncode cave1\nfuel 50\n");
        run = run_tool("vexorb-pack", "encode " + pack + ".txt maps/" + pack + ".lp");
        ASSERT_EQ(run.status, 0) << run.error_output;
    }
    // The shipped pack and its maps.
    void add_shipped(const std::string& pack) {
        std::string maps = std::string(VEXORB_GAME_DIR) + "/maps/";
        std::system(("ln -s '" + maps + "'*.map '" + maps + pack + "' maps/").c_str());
    }

private:
    TempDir dir;
    char* previous = nullptr;
};

}  // namespace

// Caves made for this test, won by every ship from the map alone: the ball
// at the foot of a well three cells wide and eight deep, the door behind
// shut by taking it, the way out a door worked by the switch in a pit
// (struck with the ball on the way out); and a ball under a low roof, with
// the two rows of room over it that the checker allows.
TEST(PilotTool, WinsCavesItNeverSawWithEveryShipFromTheMapAlone) {
    struct Cave {
        const char* source;
        const char* must_say;  // a leg of the flight, in the script's words
    };
    const Cave caves[] = {{"switch-well", "\n# the ball strikes the switch at 17.0 11.0\n"},
                          {"low-ball", "\n# catch\n"}};
    GameFolder f;
    for (const Cave& cave : caves) {
        std::string name = cave.source;
        f.add_level(VEXORB_SOURCE_DIR "/tests/levels/fixtures/" + name + ".lvl", name + ".map", name);
        for (int ship = 0; ship < 3; ship++) {
            SCOPED_TRACE(name + ", ship " + std::to_string(ship));
            std::string out = name + std::to_string(ship) + ".txt";
            ToolRun run = run_tool("vexorb-pilot", "fly " + name + ".lp " + name + ".map --ship " +
                                                       std::to_string(ship) + " --out " + out);
            ASSERT_EQ(run.status, 0) << run.error_output;
            EXPECT_NE(run.output.find(" legs tried from the map ("), std::string::npos) << run.output;
            std::string script = read_text_file(out);
            size_t ball = script.find("\n# catch\n"), leg = script.find(cave.must_say),
                   top = script.find("\n# out over the top\n");
            ASSERT_NE(leg, std::string::npos) << script;
            EXPECT_LE(ball, leg);
            EXPECT_LT(leg, top);
            EXPECT_GT(frames_of_win(out), 0) << "the flight must end the level";
        }
    }
}

// The search's checkpoints as copies of the Game find the very keys that
// child processes found: on a level with guns to silence, one with doors and
// one with a fuel station to use (each way of the map on a budget that keeps
// the child processes few).
TEST(PilotTool, CheckpointsAsCopiesFlyAsForkedOnes) {
    GameFolder f;
    f.add_shipped("training.lp");
    const char* flights[] = {"training-guard.map --ship 2", "training-gate.map --ship 0",
                             "training-well.map --ship 2"};
    for (const char* flight : flights) {
        SCOPED_TRACE(flight);
        ToolRun copies = run_tool(
            "vexorb-pilot", std::string("fly training.lp ") + flight + " --out copies.txt --budget 300");
        ASSERT_EQ(copies.status, 0) << copies.error_output;
        ToolRun forks = run_tool("vexorb-pilot", std::string("fly training.lp ") + flight +
                                                     " --out forks.txt --fork --budget 300");
        ASSERT_EQ(forks.status, 0) << forks.error_output;
        std::string keys = read_text_file("copies.txt");
        EXPECT_GT(keys.size(), 1000u);
        EXPECT_EQ(keys, read_text_file("forks.txt"));
        std::remove("copies.txt");
        std::remove("forks.txt");
    }
}
