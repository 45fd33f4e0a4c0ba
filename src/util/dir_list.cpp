// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/dir_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

bool ends_with_nocase(const char* name, const char* suffix) {
    size_t n = std::strlen(name);
    size_t s = std::strlen(suffix);
    if (s > n) return false;
    for (size_t i = 0; i < s; i++)
        if (lower_ascii(name[n - s + i]) != lower_ascii(suffix[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string> dir_list(const char* folder, const char* suffix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder);
    if (dir == nullptr) return names;
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    while (dirent* entry = readdir(dir)) {
        if (!ends_with_nocase(entry->d_name, suffix)) continue;
        // The folder's own word for the kind where it gives one (a listing of
        // thousands of replays then costs no stat each); links and file
        // systems that do not say are looked at.
        if (entry->d_type != DT_REG) {
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
            struct stat st;
            if (stat((prefix + entry->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        }
        names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    return names;
}
