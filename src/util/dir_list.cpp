// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/dir_list.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Collects a folder's matching file names in one pass, then sorts them. The suffix test folds only
// A to Z, independent of the locale, so "A.LP" matches ".lp".
char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

bool ends_with_nocase(const std::string& name, const char* suffix) {
    size_t n = name.size();
    size_t s = std::strlen(suffix);
    // Without this, n - s below would wrap around.
    if (s > n) return false;
    for (size_t i = 0; i < s; i++)
        if (lower_ascii(name[n - s + i]) != lower_ascii(suffix[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string> dir_list(const char* folder, const char* suffix) {
    std::vector<std::string> names;
    std::error_code e;
    // The error_code overloads report failure in e instead of throwing; an error midway ends the
    // walk and keeps the names found so far.
    for (fs::directory_iterator it(folder, e), end; !e && it != end; it.increment(e)) {
        std::string name = it->path().filename().string();
        if (!ends_with_nocase(name, suffix)) continue;
        // Followed through links, as the game opens them.
        std::error_code kind;
        if (fs::is_regular_file(it->path(), kind)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    return names;
}
