// SPDX-License-Identifier: GPL-3.0-or-later
#include "packs/pack_files.h"

#include <cerrno>
#include <cstdio>

#include "util/regular_file.h"

bool read_file_bytes(const std::string& path, std::string& out) {
    FILE* f = open_regular_file(path.c_str());
    if (f == nullptr) return false;
    std::string data;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, got);
    bool ok = std::ferror(f) == 0;
    int err = errno;
    std::fclose(f);
    if (!ok) {
        errno = err;
        return false;
    }
    out.swap(data);
    return true;
}

bool write_file_bytes(const std::string& path, const std::string& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    int err = errno;
    if (std::fclose(f) != 0) return false;
    if (!ok) errno = err;
    return ok;
}
