// SPDX-License-Identifier: GPL-3.0-or-later
// What the recipe and score readers share: the file and line being read,
// the first fault in "FILE:LINE: what" form, and numbers read whole.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

struct LineParser {
    std::string path;
    int line = 0;
    std::string error;

    bool fail(const std::string& what) {
        error = path + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    // The whole token as a finite number.
    bool number(const std::string& token, double& out) {
        if (token.empty()) return fail("missing number");
        errno = 0;
        char* end = nullptr;
        out = std::strtod(token.c_str(), &end);
        if (*end != '\0' || errno != 0 || !std::isfinite(out)) return fail("'" + token + "' is not a number");
        return true;
    }
};
