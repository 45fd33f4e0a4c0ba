// SPDX-License-Identifier: GPL-3.0-or-later
// A path named on a tool's command line, made absolute so that it still
// names the same file after the tool enters the game's folder. An empty
// path (an option not given) stays empty.
#pragma once

#include <unistd.h>

#include <climits>
#include <string>

inline std::string absolute_path(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return path;
    return std::string(buffer) + "/" + path;
}
