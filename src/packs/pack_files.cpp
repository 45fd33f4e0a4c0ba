// SPDX-License-Identifier: GPL-3.0-or-later
#include "packs/pack_files.h"

#include <cerrno>
#include <cstdio>

#include "util/file_replace.h"
#include "util/regular_file.h"

// Reads and writes whole files, gathering the bytes in a local string so that a failed read leaves
// out untouched.
bool read_file_bytes(const std::string& path, std::string& out) {
    std::string data;
    if (!read_regular_file(path, data)) return false;
    out.swap(data);
    return true;
}

bool write_file_bytes(const std::string& path, const std::string& data) {
    return replace_file_stream(path, [&](FILE* f) {
        // Empty data skips the write and counts as success; a short write fails.
        return data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    });
}
