// SPDX-License-Identifier: GPL-3.0-or-later
// Demo scripts: reading them (with the place of every fault), and recording
// them into replay files that are byte for byte what the play screen writes
// for the same keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/demo_record.h"
#include "replay/demo_script.h"
#include "replay/replay_file.h"
#include "support/disk_full.h"
#include "support/run_folder.h"

using run_folder::Folder;

namespace {

// Checks the script parser against literal texts, and the recorder against games really played.
// The first two helpers hand a text to the parser under the name demo.txt, so the expected
// messages begin with that name. For recording, a script's runs become key codes and are fed step
// by step to the screens, which work on global state and write a numbered replay; demo_record then
// gets the same script, and the two files are compared. Those tests make a Folder first, because
// packs, maps and replays are named by relative paths.
DemoScript parsed(const std::string& text) {
    DemoScript script;
    std::string error;
    EXPECT_TRUE(demo_script_parse(text, "demo.txt", script, error)) << error;
    return script;
}

// The error text for a script that must be refused. EXPECT is used because gtest's ASSERT macros
// cannot return from a function with a value; a text that is wrongly accepted still goes back to
// the caller's comparison.
std::string parse_error(const std::string& text) {
    DemoScript script;
    std::string error;
    EXPECT_FALSE(demo_script_parse(text, "demo.txt", script, error)) << text;
    return error;
}

// The key codes a run holds down, at the current bindings.
std::vector<int> codes_of(const DemoRun& run) {
    // Must stay in the order of the indexes of run.down, since one k serves both arrays. With two
    // entries swapped, the screens would get other keys than the script names. It is filled on
    // each call, so it follows the bindings.
    const int codes[DEMO_KEY_COUNT] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    std::vector<int> down;
    for (int k = 0; k < DEMO_KEY_COUNT; k++)
        if (run.down[k]) down.push_back(codes[k]);
    return down;
}

// One step of the screens with exactly these keys down.
void step_with(Folder& f, const std::vector<int>& down) {
    // Starts from all zeros each step, so a key held in the step before is released unless it is
    // named again.
    Uint8 keys[KEY_COUNT] = {};
    for (int code : down) keys[code] = 1;
    screen_cycle_keys(f.view, 320, 240, keys);
}

// Plays level 1 of the folder's pack through the level intro and the play
// screen with the script's keys, as a player at the keyboard would, and
// gives up with Escape when the keys run out. The file the screens wrote.
std::string played_through_the_screens(Folder& f, const DemoScript& script) {
    screen_state = STATE_LEVELINTRO;
    // Scripts count levels from 1, the game from 0. The script must name its level by number: one
    // that names a map file has level 0, which would give -1 here.
    current_level = script.level - 1;
    chosen_ship = script.ship;
    f.rest();
    f.step({key_fire});
    f.steps_until_leaving(40);
    // Not fatal: if the intro was not left, the loop and the Escape below are skipped, and the
    // comparison of the files has to show the failure too.
    EXPECT_EQ(screen_state, STATE_GAME);
    // The state is tested before each step, so keys left over after the end of the level never
    // reach the next screen.
    for (const DemoRun& run : script.runs)
        for (int s = 0; s < run.steps && screen_state == STATE_GAME; s++) step_with(f, codes_of(run));
    // Escape takes a step of its own, which is why a script that runs out gives one frame more
    // than it has steps.
    if (screen_state == STATE_GAME) step_with(f, {KEY_ESCAPE});
    EXPECT_NE(screen_state, STATE_GAME);
    return read_text_file(numbered_replay_path(0));
}

}  // namespace

TEST(DemoScript, ReadsLevelShipAndRunsWithComments) {
    DemoScript s = parsed(
        "# a demo\n"
        "pack vexorb.lp 3   # third level\n"
        "\n"
        "ship 2\n"
        "hold thrust 30\n"
        "  hold left+thrust+fire 6  # lean and shoot\n"
        "idle 12\n"
        "hold retro+right+attractor 1\n");
    EXPECT_EQ(s.pack, "vexorb.lp");
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.map, "");
    EXPECT_EQ(s.ship, 2);
    ASSERT_EQ(s.runs.size(), 4u);
    // 30 + 6 + 12 + 1 steps.
    EXPECT_EQ(s.total_steps(), 49);
    const int lines[] = {5, 6, 7, 8};
    // A run keeps one flag per key, not the order in which they were written: left+thrust+fire
    // comes back as thrust+left+fire.
    const char* written[] = {"hold thrust 30", "hold thrust+left+fire 6", "idle 12", "hold retro+right+attractor 1"};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(s.runs[i].line, lines[i]);
        EXPECT_EQ(demo_run_line(s.runs[i]), written[i]);
    }
    EXPECT_TRUE(s.runs[1].down[DEMO_LEFT] && s.runs[1].down[DEMO_THRUST] && s.runs[1].down[DEMO_FIRE]);
    EXPECT_FALSE(s.runs[1].down[DEMO_RIGHT] || s.runs[1].down[DEMO_RETRO] || s.runs[1].down[DEMO_ATTRACTOR]);

    DemoScript m = parsed("map cave.map 255\nship 0\nidle 1\n");
    EXPECT_EQ(m.pack, "");
    EXPECT_EQ(m.map, "cave.map");
    // The highest fuel accepted; 256 is among the faults below.
    EXPECT_EQ(m.fuel, 255);

    // A level named by its map file, as the proofs name theirs.
    DemoScript byname = parsed("pack vexorb.lp first-light.map\nship 1\nidle 1\n");
    EXPECT_EQ(byname.pack, "vexorb.lp");
    // Level 0 means that no number was given, and level_map holds the name instead.
    EXPECT_EQ(byname.level, 0);
    EXPECT_EQ(byname.level_map, "first-light.map");
    EXPECT_EQ(demo_level_line(byname), "pack vexorb.lp first-light.map");
    EXPECT_EQ(demo_level_line(s), "pack vexorb.lp 3");
    EXPECT_EQ(demo_level_line(m), "map cave.map 255");
}

TEST(DemoScript, FaultsNameTheFileAndLine) {
    const std::string head = "pack vexorb.lp 1\nship 0\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {head + "hold thrus 3\n",
         "demo.txt:3: unknown key 'thrus' (thrust, retro, left, right, fire or attractor)"},
        {head + "hold left++thrust 3\n",
         "demo.txt:3: unknown key '' (thrust, retro, left, right, fire or attractor)"},
        {head + "hold left+left 3\n", "demo.txt:3: key 'left' is named twice"},
        {head + "idle 0\n", "demo.txt:3: step count '0' is not a number from 1 to 1000000"},
        {head + "idle -4\n", "demo.txt:3: step count '-4' is not a number from 1 to 1000000"},
        {head + "idle 1x\n", "demo.txt:3: step count '1x' is not a number from 1 to 1000000"},
        {head + "hold thrust\n", "demo.txt:3: expected 'hold KEY[+KEY...] STEPS'"},
        {head + "idle 2 3\n", "demo.txt:3: expected 'idle STEPS'"},
        {head + "wait 5\n", "demo.txt:3: unknown command 'wait' (pack, map, ship, hold or idle)"},
        {head + "idle 600000\nidle 600000\n", "demo.txt:4: more than 1000000 steps in all"},
        {"pack vexorb.lp 0\n", "demo.txt:1: level '0' is not a number from 1 to 64"},
        {"pack vexorb.lp -1\n", "demo.txt:1: level '-1' is not a number from 1 to 64"},
        {"pack ../vexorb.lp 1\n", "demo.txt:1: '../vexorb.lp' is not a file name inside maps/"},
        {"pack vexorb.lp ../cave.map\n",
         "demo.txt:1: level '../cave.map' is neither a number from 1 to 64 nor a map file name"},
        {"pack vexorb.lp\n", "demo.txt:1: expected 'pack NAME LEVEL|MAPFILE'"},
        {"map cave.map 256\n", "demo.txt:1: fuel '256' is not a number from 0 to 255"},
        {"pack vexorb.lp 1\nmap cave.map 9\n", "demo.txt:2: the level is already named"},
        {"ship 3\n", "demo.txt:1: ship '3' is not 0, 1 or 2"},
        {"ship 1\nship 1\n", "demo.txt:2: the ship is already named"},
        {"pack vexorb.lp 1\nidle 4\nship 1\n", "demo.txt:3: the ship must come before the first step"},
        {"ship 1\nidle 4\npack vexorb.lp 1\n", "demo.txt:3: the level must come before the first step"},
        {"ship 1\nidle 4\n", "demo.txt: no level named (pack NAME LEVEL|MAPFILE, or map NAME FUEL)"},
        {"pack vexorb.lp 1\nidle 4\n", "demo.txt: no ship named (ship 0, 1 or 2)"},
        {head + "# nothing but a comment\n", "demo.txt: no steps (hold KEYS STEPS, or idle STEPS)"},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_error(c.text), c.error) << c.text;
}

TEST(DemoRecord, WritesTheFileThePlayScreenWritesForTheSameKeys) {
    struct Case {
        const char* what;
        const char* keys;
        int result;
        bool ran_out;
    };
    const Case cases[] = {
        // Falls to the cave floor after a burn, a turn, shots and the beam;
        // the rest of the script comes after the end.
        {"ship lost", "hold thrust 20\nhold right+thrust 8\nhold fire 3\nidle 2\nhold fire+attractor 4\nidle 2000\n",
         CYCLE_SHIP_LOST, false},
        // The keys run out first: given up with Escape, as the player would.
        {"given up", "hold thrust 10\nhold left 3\n", CYCLE_ABORTED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that the screens' replay is number 0 again.
        Folder f;
        DemoScript script = parsed(std::string("pack vexorb.lp 1\nship 2\n") + c.keys);
        std::string played = played_through_the_screens(f, script);
        // A replay is 260 bytes plus 7 for each frame. Requiring more than 260 keeps two missing
        // or empty files from passing as equal.
        ASSERT_GT(played.size(), 260u);

        DemoOutcome outcome;
        std::string error;
        ASSERT_TRUE(demo_record(script, "demo.rpl", outcome, error)) << error;
        EXPECT_EQ(read_text_file("demo.rpl"), played);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.ran_out, c.ran_out);
        // In the second case 13 scripted steps and the Escape make 14 frames: 260 + 7 * 14 = 358
        // bytes.
        EXPECT_EQ(260u + 7u * outcome.frames, played.size());
        // When the level ends first, the frames played and the unused steps must add up to the
        // whole script.
        if (c.ran_out)
            EXPECT_EQ(outcome.frames, script.total_steps() + 1);
        else
            EXPECT_EQ(outcome.unused_steps, script.total_steps() - outcome.frames);
        int ship, frames;
        char name[256];
        EXPECT_EQ(read_replay_info("demo.rpl", ship, frames, name), c.result);
        EXPECT_EQ(frames, outcome.frames);
    }
}

// Named by its map, a level is the pack's first level that plays the map,
// with that level's fuel.
TEST(DemoRecord, FindsAPackLevelByItsMapFile) {
    Folder f;
    // Begins with a newline to end the level line it is appended to.
    const std::string keys = "\nship 1\nhold thrust 12\nidle 30\n";
    DemoOutcome outcome;
    std::string error;
    ASSERT_TRUE(demo_record(parsed("pack vexorb.lp 1" + keys), "by-number.rpl", outcome, error)) << error;
    ASSERT_TRUE(demo_record(parsed("pack vexorb.lp cave.map" + keys), "by-map.rpl", outcome, error)) << error;
    EXPECT_EQ(read_text_file("by-map.rpl"), read_text_file("by-number.rpl"));
    std::string map_file;
    int fuel = 0;
    ASSERT_TRUE(demo_level(parsed("pack vexorb.lp cave.map" + keys), map_file, fuel, error)) << error;
    EXPECT_EQ(map_file, "cave.map");
    // The fuel tells which level was chosen: the pack's second level has 300, so 40 can only come
    // from the first.
    EXPECT_EQ(fuel, 40);
}

TEST(DemoRecord, RefusesLevelsItCannotRecordAndLeavesNoFile) {
    struct Case {
        std::string level;
        std::string out;
        std::string error;
    };
    // The folder's pack has two levels; the second one's fuel is 300.
    const Case cases[] = {
        {"pack vexorb.lp 3", "demo.rpl", "maps/vexorb.lp has 2 levels, not 3"},
        {"pack none.lp 1", "demo.rpl", "cannot read the level pack maps/none.lp"},
        {"pack vexorb.lp other.map", "demo.rpl", "maps/vexorb.lp has no level that plays other.map"},
        {"map none.map 40", "demo.rpl", "cannot read the map file maps/none.map"},
        {"map cave.map 40", "missing/demo.rpl", "cannot write missing/demo.rpl: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Folder f;
        DemoOutcome outcome;
        std::string error;
        // The script itself must parse, so the refusal comes from the recorder. In the last case
        // the level is good too, and only the output's folder is missing.
        EXPECT_FALSE(demo_record(parsed(c.level + "\nship 0\nidle 5\n"), c.out, outcome, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(file_exists(c.out));
        // Searches for the name as a part, so a temporary such as demo.rpl.tmp would be caught as
        // well.
        for (const std::string& name : folder_names("."))
            EXPECT_EQ(name.find("demo.rpl"), std::string::npos) << name;
    }
}
