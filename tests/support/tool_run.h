// SPDX-License-Identifier: GPL-3.0-or-later
// A built tool run from the command line as a player or a level designer
// would: its exit status and what it printed on each stream.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

struct ToolRun {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string output;
    std::string error_output;
};

// Runs VEXORB_TOOLS_DIR/tool with args inside folder (the current one when
// empty); its two streams are caught in files there.
inline ToolRun run_built_tool(const std::string& tool, const std::string& args,
                              const std::string& folder = "") {
    std::string at = folder.empty() ? "" : folder + "/";
    std::string cmd = (folder.empty() ? "" : "cd '" + folder + "' && ") + "'" VEXORB_TOOLS_DIR "/" + tool +
                      "' " + args + " > tool-out.txt 2> tool-err.txt";
    int raw = std::system(cmd.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = read_text_file(at + "tool-out.txt");
    run.error_output = read_text_file(at + "tool-err.txt");
    return run;
}
