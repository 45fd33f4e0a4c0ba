// SPDX-License-Identifier: GPL-3.0-or-later
// Level sources are edited by hand: every fault gives one message with the
// line and column where it stands, and nothing crashes the compiler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "level_fixture.h"
#include "support/temp_dir.h"

namespace {

// One faulty source and the diagnostic it must give. The message is matched as a part of the real
// one, so a case needs only the words that tell its fault from the others.
struct BadSource {
    const char* what;
    const char* text;
    // 0: the fault belongs to the whole source, such as a missing 'background' line
    int line;
    int column;  // 0: the message names no column
    const char* message;
};

const BadSource bad_sources[] = {
    {"unknown character", "background 0\nmap\n####\n#x.#\n", 4, 2, "unknown character 'x'"},
    {"tab in the picture", "background 0\nmap\n####\n#.\t#\n", 4, 3, "unknown character a tab"},
    {"ragged line", "background 0\nmap\n####\n#..\n####\n", 4, 4,
     "ragged picture: this line has 3 characters, the first line 4"},
    {"door without its pair", "background 0\nlegend d door closed link ball\nmap\n#ddd#\n", 4, 4,
     "door 'd' at cell (3, 0) has no pair"},
    {"tank without its pair", "background 0\nmap\n....\n.t..\n####\n", 4, 2,
     "tank 't' at cell (1, 1) has no pair"},
    {"fuel station off the map", "background 0\nmap\n...$\n...$\n####\n", 3, 4,
     "the fuel station at cell (3, 0) runs off the map"},
    {"fuel station not square", "background 0\nmap\n.$$.\n.$..\n####\n", 4, 3,
     "the fuel station at cell (1, 0) needs a 2 x 2 block of '$'"},
    {"tank off the map", "background 0\ntank 9 1 patrol\nmap\n....\n####\n", 2, 1,
     "the tank at column 9, row 1 is off the map"},
    {"tank at the left edge", "background 0\ntank 0 0 0\nmap\n....\n####\n", 2, 1, "is off the map"},
    {"background without its value", "background\nmap\n##\n", 1, 12, "missing value: the background kind"},
    {"background out of range", "background 3\nmap\n##\n", 1, 12,
     "the background kind is 0, 1 or 2, not '3'"},
    {"no background line", "map\n##\n", 0, 0, "missing header value: no 'background' line"},
    {"door without its link", "background 0\nlegend d door closed\nmap\n##\n", 2, 22,
     "missing value: 'link'"},
    {"door with a bad state", "background 0\nlegend d door ajar link ball\nmap\n##\n", 2, 15,
     "a door is open, closed or opened 0..14 pixels, not 'ajar'"},
    {"door linked to no switch", "background 0\nlegend d door closed link a\nmap\n#dd#\n", 2, 0,
     "linked to 'a', which is not a switch in the legend"},
    {"door linked to a switch shown twice",
     "background 0\nlegend d door closed link a\nlegend a switch floor\nmap\n#dd#\n#aa#\n", 2, 0,
     "which the picture shows 2 times"},
    {"turret without its mounting", "background 0\nlegend q turret\nmap\n##\n", 2, 17,
     "missing value: the mounting"},
    {"cannon facing nowhere", "background 0\nlegend q cannon sideways\nmap\n##\n", 2, 17,
     "a facing is up, down, right or left, not 'sideways'"},
    {"unknown meaning", "background 0\nlegend q lava\nmap\n##\n", 2, 10, "unknown meaning 'lava'"},
    {"unknown material", "background 0\nlegend % rock marble\nmap\n#%\n", 2, 0, "no rock material 'marble'"},
    {"unknown decoration", "background 0\nlegend p decor statue\nmap\n#p\n", 2, 0, "no decoration 'statue'"},
    {"character defined twice", "background 0\nlegend q air\nlegend q ball\nmap\n##\n", 3, 8,
     "'q' is already defined on line 2"},
    {"legend of two characters", "background 0\nlegend qq air\nmap\n##\n", 2, 8, "one printable character"},
    {"unknown header line", "background 0\nsize 10 10\nmap\n##\n", 2, 1, "unknown header line 'size'"},
    {"mark of an unknown kind", "background 0\nintended narrow 1 2 why\nmap\n##\n", 2, 10,
     "a warning's kind is tight, posts, gun, start or cue, not 'narrow'"},
    {"mark without its cell", "background 0\nintended tight 3\nmap\n##\n", 2, 18,
     "missing value: the COLUMN ROW of the cell"},
    {"mark with a bad row", "background 0\nintended tight 3 x why\nmap\n##\n", 2, 18,
     "'x' is not a row number"},
    {"mark without a reason", "background 0\nintended tight 3 4\nmap\n##\n", 2, 20,
     "missing value: why the warning is intended"},
    {"no picture", "background 0\n", 0, 0, "no 'map' line"},
    {"empty picture", "background 0\nmap\n\n\n", 0, 0, "the picture after 'map' is empty"},
    {"slope with no rock to lean on", "background 0\nmap\n....\n./..\n....\n####\n", 4, 2,
     "cannot tell whether the slope at cell (1, 1) is a floor or a ceiling"},
    {"slope run of three", "background 0\nmap\n.....\n.///#\n#####\n", 4, 2, "a run of 3 '/' cells"},
    {"slope with any other character", "background 0\nlegend ~ slope\nmap\n#~#\n", 2, 0,
     "only '/' and '\\' can be slopes"},
    {"raw door tile", "background 0\nlegend q tile 113\nmap\n#q#\n", 2, 0, "use the meaning 'door'"},
    {"tile number outside the sheet", "background 0\nlegend q tile 500\nmap\n#q#\n", 2, 15,
     "expected a tile number 0..499, found '500'"},
};

// Each case gets a fresh map and error, so no message can be left over from the case before. A
// source that compiles after all ends the test at once, because there would be no diagnostic to
// compare.
TEST(SourceErrors, EachFaultGivesOneMessageWithItsPlace) {
    for (const BadSource& b : bad_sources) {
        SCOPED_TRACE(b.what);
        MapFile map;
        Diagnostic error;
        ASSERT_FALSE(compile_text(b.text, map, error));
        EXPECT_EQ(error.file, "test.lvl");
        EXPECT_EQ(error.line, b.line);
        EXPECT_EQ(error.column, b.column);
        EXPECT_NE(error.message.find(b.message), std::string::npos) << error.message;
    }
}

// Random bytes, cut-off sources and oversized pictures are refused with a
// message, never a crash (the sanitizer build watches for that).
TEST(SourceErrors, GarbageIsRefusedWithoutCrashing) {
    // The seed is fixed and the standard defines the output of mt19937 exactly, so a failing round
    // fails again on the next run. Taking remainders keeps that true across libraries, which a
    // standard distribution would not.
    std::mt19937 random(7);
    // The starting text holds a linked door pair, its switch and a ball, so small edits can break
    // the header, the legend, the pairs and the link as well as the picture.
    std::string good = "background 0\nlegend d door closed link a\nlegend a switch floor\n"
                       "map\n##..##\n#.B..#\n#dd.a#\n######\n";
    for (int round = 0; round < 300; round++) {
        std::string text = good;
        int edits = 1 + (int)(random() % 4);
        for (int k = 0; k < edits; k++) {
            // Needs text to be non-empty, both for the remainder and so that the position lies
            // inside the string. The check at the end of the loop keeps this true for the next
            // edit.
            size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text[at] = (char)(random() % 256); break;
                // A count that runs past the end is cut short by erase, so only the position has
                // to be valid.
                case 1: text.erase(at, 1 + random() % 6); break;
                default: text = text.substr(0, at); break;
            }
            // Cutting at position 0, or erasing all of a short remainder, leaves nothing.
            if (text.empty()) text = "x";
        }
        MapFile map;
        Diagnostic error;
        if (!compile_text(text, map, error)) {
            EXPECT_FALSE(error.message.empty());
        } else {
            // Some edits leave a valid source, for instance one that turns a rock into air.
            // Success is then allowed, but the map must be complete, with one cell for every
            // column of every row.
            EXPECT_EQ(map.cells.size(), (size_t)map.width * map.rows);
        }
    }
    // Both lines are 200000 characters long, so the picture is not ragged and the size alone must
    // cause the refusal.
    std::string wide = "background 0\nmap\n" + std::string(200000, '#') + "\n" +
                       std::string(200000, '#') + "\n";
    MapFile map;
    Diagnostic error;
    EXPECT_FALSE(compile_text(wide, map, error));
    EXPECT_NE(error.message.find("the picture is too large"), std::string::npos) << error.message;
}

// The tool prints "file:line:column: message" and fails; it writes no map.
TEST(SourceErrors, ToolReportsThePlaceAndWritesNothing) {
    TempDir dir;
    std::string source = dir.file("bad.lvl");
    write_text_file(source, "background 0\nmap\n####\n#.?#\n");
    std::string out = dir.file("bad.map");
    // Only the error stream goes to the file, which is then compared whole, so a second message or
    // a changed word fails the test.
    std::string command = std::string(VEXORB_TOOLS_DIR) + "/vexorb-map build " + source + " " + out +
                          " --terrain " + level_fixture_path("terrain.txt") + " 2> " + dir.file("err");
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    EXPECT_EQ(read_text_file(dir.file("err")),
              source + ":4:3: unknown character '?' (give it a meaning with a 'legend' line)\n");
    EXPECT_FALSE(file_exists(out));
}

// The build of the game's data keeps quiet about warnings (--quiet); the
// level still compiles, and without --quiet the warning is printed.
TEST(SourceErrors, ToolPrintsWarningsUnlessAskedToKeepQuiet) {
    TempDir dir;
    std::string source = dir.file("tight.lvl");
    write_text_file(source, "background 0\nmap\n#####......#####\n#######..#######\n#######..#######\n"
                            "#..............#\n#......B.......#\n################\n");
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "not quiet");
        // Each round writes its own map, so the check that the file exists cannot be met by the
        // round before. The error file can be shared, as the shell empties it on each run.
        std::string out = dir.file(quiet ? "quiet.map" : "loud.map");
        std::string command = std::string(VEXORB_TOOLS_DIR) + "/vexorb-map build " + source + " " + out +
                              " --terrain " + level_fixture_path("terrain.txt") + (quiet ? " --quiet" : "") +
                              " 2> " + dir.file("err");
        // A warning must not change the exit status, with or without --quiet.
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::string err = read_text_file(dir.file("err"));
        if (quiet) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(source + ":4:8: warning: the way is narrower than 3 cells"), std::string::npos) << err;
        }
        EXPECT_TRUE(file_exists(out));
    }
}

}  // namespace
