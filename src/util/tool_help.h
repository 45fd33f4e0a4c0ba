// SPDX-License-Identifier: GPL-3.0-or-later
// "--help" anywhere on a tool's command line: its usage and what it does on
// stdout, and status 0.
#pragma once

#include <cstdio>
#include <cstring>

inline bool tool_help(int argc, char** argv, const char* usage, const char* about) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            std::fputs(about, stdout);
            return true;
        }
    }
    return false;
}
