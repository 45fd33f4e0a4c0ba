// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_open.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

// Turns a path into an open replay, or null with a reason the caller can print beside the path.
// The checks go from general to specific: file kind, opening, length, the first two bytes, then
// the header's contents. Once the file is open, each refusal closes it before returning, so the
// caller has a FILE to look after only when the result is non-null.
FILE* replay_open_checked(const std::string& path, ReplayHeader& header, std::string& reason) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        reason = std::string("cannot open the file: ") + std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "cannot open the file: not a regular file";
        return nullptr;
    }
    FILE* file = replay_open_for_reading(path.c_str());
    if (file == nullptr) {
        reason = std::string("cannot open the file: ") + std::strerror(errno);
        return nullptr;
    }
    if (st.st_size < REPLAY_HEADER_SIZE) {
        reason = "too short for a replay (" + std::to_string((long long)st.st_size) + " bytes; the header alone is " +
                 std::to_string(REPLAY_HEADER_SIZE) + ")";
        std::fclose(file);
        return nullptr;
    }
    // The game writes 0x20 0x00 first and never reads them; here they tell
    // a replay from any other file of 260 bytes or more.
    int first = std::fgetc(file);
    int second = std::fgetc(file);
    if (first != 0x20 || second != 0x00) {
        reason = "not a replay (it does not start with a replay header)";
        std::fclose(file);
        return nullptr;
    }
    // The two bytes just tested are part of the header, so the reader has to start again from
    // offset 0.
    std::rewind(file);
    if (!replay_read_header(file, header)) {
        // The reader reports only false, so the cause is worked out from the header it filled.
        if (header.ship < 0 || header.ship > 2)
            reason = "refused: ship " + std::to_string(header.ship) + " (a replay's ship is 0, 1 or 2)";
        else
            reason = std::string("refused: the map name \"") + header.map_name + "\" is not a file name inside maps/";
        std::fclose(file);
        return nullptr;
    }
    return file;
}
