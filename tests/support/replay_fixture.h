// SPDX-License-Identifier: GPL-3.0-or-later
// Replay files written byte by byte for tests: the 260-byte header (format
// byte, map name, fuel, ship) and 7-byte frame records whose last byte is
// the frame's result.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace replay_fixture {

// The bytes of a replay file: header and records as given.
inline std::string replay_bytes(const std::string& map, int fuel, int ship,
                                const std::vector<std::vector<int>>& records) {
    std::string bytes(260, '\0');
    bytes[0] = 0x20;
    std::memcpy(&bytes[2], map.c_str(), map.size() < 255 ? map.size() : 255);
    bytes[258] = (char)fuel;
    bytes[259] = (char)ship;
    for (const std::vector<int>& r : records)
        for (int b : r) bytes += (char)b;
    return bytes;
}

// frames records; every one but the last has result 0. last_result -1 leaves
// the file cut short (no terminating record).
inline void write_replay(const std::string& path, const std::string& map_name, int fuel, int ship,
                         int frames, int last_result) {
    std::vector<std::vector<int>> records((size_t)(frames > 0 ? frames : 0), std::vector<int>(7, 0));
    if (!records.empty() && last_result >= 0) records.back()[6] = last_result;
    write_text_file(path, replay_bytes(map_name, fuel, ship, records));
}

}  // namespace replay_fixture
