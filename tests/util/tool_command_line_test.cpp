// SPDX-License-Identifier: GPL-3.0-or-later
// Every command-line tool of the project reads its command line one way:
// --help (wherever it stands) and --version on stdout with status 0, an
// unknown option named in one line before the usage with status 2, and
// nothing taken for an option after "--".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <dirent.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

std::vector<std::string> tool_names() {
    std::vector<std::string> names;
    DIR* dir = opendir(VEXORB_SOURCE_DIR "/tools");
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, 7, "vexorb-") == 0) names.push_back(name);
    }
    closedir(dir);
    return names;
}

}  // namespace

TEST(ToolHelp, EveryToolPrintsItsUsage) {
    TempDir dir;
    std::vector<std::string> names = tool_names();
    ASSERT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        for (const char* args : {" --help", " build --help", " x y --help"}) {
            ToolRun help = run_built_tool(name, args, dir.path());
            EXPECT_EQ(help.status, 0) << name << args;
            EXPECT_EQ(help.output.compare(0, 7 + name.size(), "usage: " + name), 0) << name << args;
            EXPECT_EQ(help.error_output, "") << name << args;
        }
    }
}

namespace {

ToolRun run(const TempDir& dir, const std::string& name, const std::string& args) {
    return run_built_tool(name, args, dir.path());
}

TEST(ToolCommandLine, VersionUnknownOptionsAndTheEndOfOptions) {
    TempDir dir;
    std::vector<std::string> names = tool_names();
    ASSERT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        ToolRun version = run(dir, name, "--version");
        EXPECT_EQ(version.status, 0) << name;
        EXPECT_EQ(version.output, name + " " + VEXORB_VERSION + "\n") << name;

        for (const char* bogus : {"--bogus", "x --bogus y", "-Q"}) {
            ToolRun bad = run(dir, name, bogus);
            EXPECT_EQ(bad.status, 2) << name << " " << bogus;
            EXPECT_EQ(bad.output, "") << name << " " << bogus;
            std::string named = std::string(bogus) == "-Q" ? "'-Q'" : "'--bogus'";
            std::string first = bad.error_output.substr(0, bad.error_output.find('\n'));
            EXPECT_EQ(first, name + ": unknown option " + named) << name << " " << bogus;
            EXPECT_EQ(bad.error_output.compare(first.size() + 1, 7 + name.size(), "usage: " + name), 0)
                << bad.error_output;
        }
        // After "--" a word that looks like an option is a file or a command.
        ToolRun ended = run(dir, name, "-- --help");
        EXPECT_NE(ended.status, 0) << name;
        EXPECT_EQ(ended.output.find("usage:"), std::string::npos) << name;
        EXPECT_EQ(ended.error_output.compare(0, name.size() + 2, name + ": "), 0) << ended.error_output;
    }
}

}  // namespace
