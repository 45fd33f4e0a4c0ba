// SPDX-License-Identifier: GPL-3.0-or-later
// The replay file: a 260-byte header (two constant bytes, the map name in 256
// bytes, the level's fuel and the ship) and one 7-byte record per played
// step (the six flight keys and the step's result).
#pragma once

#include <SDL/SDL.h>

#include <cstdio>
#include <string>

constexpr int REPLAY_HEADER_SIZE = 260;
constexpr int REPLAY_RECORD_SIZE = 7;
constexpr int REPLAY_MAP_NAME_SIZE = 256;
constexpr int REPLAY_NUMBERED_COUNT = 1000;  // replay000 .. replay999 go with a new game

// "replays/replay%.3i.rpl": three digits at least, more from 1000 on.
std::string numbered_replay_path(int number);

// Opens a replay for reading bytes; null unless it is a regular file.
FILE* replay_open_for_reading(const char* path);

// What a header holds once it has been checked.
struct ReplayHeader {
    char map_name[REPLAY_MAP_NAME_SIZE] = {};
    int fuel = 0;  // 0..255
    int ship = 0;  // 0..2
};

// Reads and checks the header at the start of file. Replays come from
// anywhere, so a header shorter than 260 bytes, a ship above 2 or a map name
// that is not a bare file name inside "maps/" is refused: false.
bool replay_read_header(FILE* file, ReplayHeader& header);

// Creates (or empties) path and writes and flushes the header. A symbolic
// link, a folder, a FIFO or a device of that name is refused (EINVAL,
// EISDIR, or ELOOP for a link), never written through. The fuel is one byte:
// levels are clamped to 255 when loaded. Null, errno set, when the file
// cannot be made.
FILE* replay_create(const char* path, const char* map_file, int fuel, int ship);

// The six flight keys of keys at the current bindings, then the result.
void replay_write_frame(FILE* file, const Uint8* keys, int result);

// Reads the next record into keys (323 entries, cleared first) at the current
// bindings, so a replay flies the same after the keys were redefined. The
// recorded result comes back; the end of the file reads as -1, which ends
// playback like any non-zero result. Missing key bytes of a cut-short record
// count as up.
int replay_read_frame(FILE* file, Uint8* keys);

// Counts the records of a replay. Outputs are set first (ship -1, frames 0,
// name "") so that a caller never prints stale values. -1 when the file
// cannot be opened or its header is short; otherwise the records are
// counted up to the first with a non-zero result, the end of the file counting
// as one more record with result -1. A header refused for its ship or map
// name still reports ship and frames (for showing) but returns -1, so that no
// caller takes it for a finished level. Only 2 means a completed level whose
// frames are its time.
int read_replay_info(const char* path, int& ship, int& frames, char* map_name);

// Deletes replays/replay000.rpl .. replay999.rpl; nothing else in the folder.
void delete_numbered_replays();
