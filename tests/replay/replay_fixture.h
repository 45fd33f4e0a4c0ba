// Replay files written byte by byte for tests: a header and frame records
// whose last result byte ends the play.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace replay_fixture {

// frames records; every one but the last has result 0. last_result -1 leaves
// the file cut short (no terminating record).
inline void write_replay(const std::string& path, const std::string& map_name, int fuel, int ship,
                         int frames, int last_result) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fputc(0x20, f);
    std::fputc(0x00, f);
    char name[256] = {0};
    std::snprintf(name, sizeof name, "%s", map_name.c_str());
    std::fwrite(name, 1, sizeof name, f);
    std::fputc(fuel & 0xFF, f);
    std::fputc(ship, f);
    for (int k = 0; k < frames; k++) {
        unsigned char record[7] = {0, 0, 0, 0, 0, 0, 0};
        if (k == frames - 1 && last_result >= 0) record[6] = (unsigned char)last_result;
        std::fwrite(record, 1, sizeof record, f);
    }
    std::fclose(f);
}

inline long file_size(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long)st.st_size : -1;
}

}  // namespace replay_fixture
