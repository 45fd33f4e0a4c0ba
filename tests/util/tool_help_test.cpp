// SPDX-License-Identifier: GPL-3.0-or-later
// Every command-line tool of the project answers --help with its usage on
// stdout and status 0, wherever the option stands.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Takes the tool names from the source folder and runs the built program of each name through the
// shell, judging its exit status and the two captured streams. An unreadable folder gives an empty
// list.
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
    // Without this minimum an empty list would skip the loop and pass.
    ASSERT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        for (const char* args : {" --help", " build --help", " x y --help"}) {
            // Each run truncates both capture files, so the checks see only its own output.
            std::string cmd = "'" VEXORB_TOOLS_DIR "/" + name + "'" + args + " > '" + dir.file("out") +
                              "' 2> '" + dir.file("err") + "'";
            int raw = std::system(cmd.c_str());
            // system returns a wait status, which must be decoded before comparing.
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << name << args;
            EXPECT_EQ(read_text_file(dir.file("out")).compare(0, 7 + name.size(), "usage: " + name), 0)
                << name << args;
            EXPECT_EQ(read_text_file(dir.file("err")), "") << name << args;
        }
    }
}
