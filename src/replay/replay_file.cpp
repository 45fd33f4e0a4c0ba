// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_file.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/keys.h"
#include "util/regular_file.h"
#include "world/map.h"

namespace {

// The order of the key bytes in a record, shared by writing and reading; changing it would make
// existing replays press the wrong keys. Pointers are kept so that the key codes are looked up at
// each use, and a replay follows the bindings of the moment.
const int* const flight_keys[6] = {&key_thrust, &key_antithrust, &key_left,
                                   &key_right,  &key_fire,       &key_attractor};

bool ship_known(int ship) { return ship >= 0 && ship <= 2; }

// Splits the raw 260 bytes into the header fields; the name is cut at byte
// 255 whatever the file holds.
void parse_header(const unsigned char* raw, ReplayHeader& header) {
    std::memcpy(header.map_name, raw + 2, REPLAY_MAP_NAME_SIZE);
    header.map_name[REPLAY_MAP_NAME_SIZE - 1] = '\0';
    header.fuel = raw[258];
    header.ship = raw[259];
}

}  // namespace

FILE* replay_open_for_reading(const char* path) { return open_regular_file(path); }

std::string numbered_replay_path(int number) {
    char path[64];
    // Padded to three digits: 7 gives "replays/replay007.rpl".
    std::snprintf(path, sizeof path, "replays/replay%.3i.rpl", number);
    return path;
}

bool replay_read_header(FILE* file, ReplayHeader& header) {
    unsigned char raw[REPLAY_HEADER_SIZE];
    if (std::fread(raw, 1, sizeof raw, file) != sizeof raw) return false;
    parse_header(raw, header);
    // header is filled in even when this is false; only a short read leaves it untouched.
    return ship_known(header.ship) && map_name_is_safe(header.map_name);
}

FILE* replay_create(const char* path, const char* map_file, int fuel, int ship) {
    // Never through a link, never into a FIFO or a device: the name is
    // opened as it stands, checked to be a regular file, and only then emptied.
    int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return nullptr;
    struct stat st = {};
    bool stat_ok = fstat(fd, &st) == 0;
    if (!stat_ok || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
        // close may change errno, so the reason is saved first. A file of the wrong kind sets no
        // errno of its own and gets one here.
        int err = errno;
        if (stat_ok && !S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = err;
        return nullptr;
    }
    // Non-blocking mode was wanted for the open alone; the writes go through an ordinary blocking
    // descriptor.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // fdopen does not empty the file, whatever the "w", which is why ftruncate came before. From
    // here on the stream owns fd, so later failures call fclose and not close.
    FILE* file = fdopen(fd, "w+b");
    if (file == nullptr) {
        int err = errno;
        close(fd);
        errno = err;
        return nullptr;
    }
    unsigned char raw[REPLAY_HEADER_SIZE] = {};
    raw[0] = 0x20;
    raw[1] = 0x00;
    // One byte less than the field, and the buffer starts as zeros, so even an overlong name ends
    // in a NUL.
    std::strncpy((char*)raw + 2, map_file, REPLAY_MAP_NAME_SIZE - 1);
    // Fuel has one byte in the header: -5 is stored as 0 and 300 as 255.
    raw[258] = (unsigned char)(fuel < 0 ? 0 : fuel > 255 ? 255 : fuel);
    raw[259] = (unsigned char)ship;
    // On disk at once, so an attempt cut off by a crash or a kill in its
    // first second still leaves a replay that opens.
    if (std::fwrite(raw, 1, sizeof raw, file) != sizeof raw || std::fflush(file) != 0) {
        int err = errno;
        std::fclose(file);
        errno = err;
        return nullptr;
    }
    return file;
}

void replay_write_frame(FILE* file, const Uint8* keys, int result) {
    for (const int* code : flight_keys) {
        int c = *code;
        // A key code outside the table still writes a byte, so each record keeps its length of six
        // keys and a result.
        std::fputc(c >= 0 && c < KEY_COUNT ? keys[c] : 0, file);
    }
    std::fputc(result, file);
}

int replay_read_frame(FILE* file, Uint8* keys) {
    // Keys other than the six flight keys are not in the record and must read as released.
    std::memset(keys, 0, KEY_COUNT);
    for (const int* code : flight_keys) {
        int byte = std::fgetc(file);
        int c = *code;
        // The byte is consumed even when its key code is out of range, which keeps the reading in
        // step with the records.
        if (byte != EOF && c >= 0 && c < KEY_COUNT) keys[c] = (Uint8)byte;
    }
    int result = std::fgetc(file);
    // On a record cut short, keys may hold part of it, so the caller must not play them when this
    // is -1.
    return result == EOF ? -1 : result;
}

int read_replay_info(const char* path, int& ship, int& frames, char* map_name) {
    ship = -1;
    frames = 0;
    map_name[0] = '\0';
    FILE* file = replay_open_for_reading(path);
    if (file == nullptr) return -1;
    unsigned char raw[REPLAY_HEADER_SIZE];
    if (std::fread(raw, 1, sizeof raw, file) != sizeof raw) {
        std::fclose(file);
        return -1;
    }
    ReplayHeader header;
    parse_header(raw, header);
    // map_name needs room for REPLAY_MAP_NAME_SIZE bytes. Name and ship are handed out before they
    // are checked, so they are set even when an unknown ship or a refused map name makes the
    // result -1.
    std::memcpy(map_name, header.map_name, REPLAY_MAP_NAME_SIZE);
    ship = header.ship;

    int result = 0;
    unsigned char record[REPLAY_RECORD_SIZE];
    // Runs until a record has a non-zero result or cannot be read whole. That last read is counted
    // too: 10 whole records without an ending give frames 11 and result -1.
    while (result == 0) {
        size_t got = std::fread(record, 1, sizeof record, file);
        result = got == sizeof record ? record[REPLAY_RECORD_SIZE - 1] : -1;
        frames++;
    }
    std::fclose(file);
    if (!ship_known(header.ship) || !map_name_is_safe(header.map_name)) return -1;
    return result;
}

void delete_numbered_replays() {
    // The outcome of remove is ignored, so gaps in the numbering do not stop the loop.
    for (int n = 0; n < REPLAY_NUMBERED_COUNT; n++) std::remove(numbered_replay_path(n).c_str());
}
