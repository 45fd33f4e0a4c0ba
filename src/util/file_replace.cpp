// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/file_replace.h"

#include <cerrno>

std::string replace_temp_path(const std::string& path) { return path + ".tmp"; }

bool replace_file(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                  std::string* failed) {
    const std::string temp = replace_temp_path(path);
    errno = 0;
    bool written = write(temp);
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    int err = errno != 0 ? errno : EIO;
    std::remove(temp.c_str());
    if (failed != nullptr) *failed = written ? path : temp;
    errno = err;
    return false;
}

bool replace_file_stream(const std::string& path, const std::function<bool(FILE* out)>& write,
                         const char* mode, std::string* failed) {
    return replace_file(
        path,
        [&](const std::string& temp) {
            FILE* out = std::fopen(temp.c_str(), mode);
            if (out == nullptr) return false;
            bool ok = write(out) && std::fflush(out) == 0 && std::ferror(out) == 0;
            int err = errno;
            if (std::fclose(out) != 0) return false;
            if (!ok) errno = err;
            return ok;
        },
        failed);
}
