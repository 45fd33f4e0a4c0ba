// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "packs/pack_codec.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

// Runs the built pack tool inside dir with the given arguments.
ToolRun run_tool(const TempDir& dir, const std::string& args) {
    // Relative names in args resolve inside dir, so the tests can expect them in messages exactly
    // as typed.
    return run_built_tool("vexorb-pack", args, dir.path());
}

// Counts line ends, not lines: a last line without a newline is left out, so "a\nb" gives 1.
int line_count(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(PackToolTest, EncodesAndDecodesFiles) {
    TempDir dir;
    // A CRLF, two bytes above 0x7F and a last line without a newline: all must come back byte for
    // byte.
    std::string plain = "1\r\nmap a.map\ntitle \xC9T\xC9\ncode c\nfuel 7";
    write_text_file(dir.file("levels.txt"), plain);
    ToolRun enc = run_tool(dir, "encode levels.txt levels.lp");
    ASSERT_EQ(enc.status, 0) << enc.error_output;
    EXPECT_EQ(read_text_file(dir.file("levels.lp")), pack_encode_bytes(plain));
    ToolRun dec = run_tool(dir, "decode levels.lp again.txt");
    ASSERT_EQ(dec.status, 0) << dec.error_output;
    EXPECT_EQ(read_text_file(dir.file("again.txt")), plain);
    EXPECT_EQ(enc.error_output + dec.error_output, "");
}

TEST(PackToolTest, WrongArgumentsShowTheUsage) {
    TempDir dir;
    write_text_file(dir.file("a.txt"), "1");
    // No command, an argument too few, one too many, and an unknown command.
    for (const char* args : {"", "encode a.txt", "encode a.txt b.lp c", "squash a.txt b.lp"}) {
        SCOPED_TRACE(args);
        ToolRun run = run_tool(dir, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.error_output.find("usage: vexorb-pack encode PLAIN PACKED"), std::string::npos)
            << run.error_output;
        EXPECT_NE(run.error_output.find("vexorb-pack decode PACKED PLAIN"), std::string::npos);
    }
    // Two of the cases name b.lp along with a readable input, so a run that went ahead regardless
    // could have made it.
    EXPECT_FALSE(file_exists(dir.file("b.lp")));
}

TEST(PackToolTest, MissingOrUnwritableFilesFailWithOneLineNamingThem) {
    TempDir dir;
    // Its digit lies outside A to P, so decode must refuse it as a pack; encode can read it, which
    // leaves the output path as the cause of failure.
    write_text_file(dir.file("a.txt"), "1");
    // Level 1 is within the limit, so the message has to pick out level 2, counting from 1.
    write_text_file(dir.file("big.txt"),
                    "2\nmap a.map\ntitle A\ncode a\nfuel 50\nmap b.map\ntitle B\ncode b\nfuel 300\n");
    struct Case {
        const char* args;
        const char* named;
    } cases[] = {
        // What the game would refuse or could not replay is never written.
        {"decode a.txt out.txt", "a.txt: not a level pack"},
        {"encode big.txt out.lp", "big.txt: level 2: fuel 300 is more than 255, the most a replay can hold"},
        {"encode nothere.txt out.lp", "cannot read nothere.txt"},
        {"decode nothere.lp out.txt", "cannot read nothere.lp"},
        {"encode . out.lp", "cannot read ."},
        {"encode a.txt nofolder/out.lp", "cannot write nofolder/out.lp"},
        {"encode a.txt /dev/full", "cannot write /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun run = run_tool(dir, c.args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.status, 2);  // not a usage error
        // rfind limited to position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(run.error_output.rfind(std::string("vexorb-pack: ") + c.named, 0), 0u) << run.error_output;
        EXPECT_EQ(line_count(run.error_output), 1) << run.error_output;
    }
    // The cases share one folder, so one check at the end covers all the failed runs.
    EXPECT_FALSE(file_exists(dir.file("out.lp")));
    EXPECT_FALSE(file_exists(dir.file("out.txt")));
    struct stat st;
    ASSERT_EQ(stat("/dev/full", &st), 0);
    // A tool that deleted or replaced its output after a failed write would hit the device itself
    // here.
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
}

}  // namespace
