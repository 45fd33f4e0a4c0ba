// SPDX-License-Identifier: GPL-3.0-or-later
// A fault in the art sources: the message already names file and line.
#pragma once

#include <stdexcept>
#include <string>

struct ArtError : std::runtime_error {
    explicit ArtError(const std::string& message) : std::runtime_error(message) {}
};

inline std::string where(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}
