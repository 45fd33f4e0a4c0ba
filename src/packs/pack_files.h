// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and writing for packs.
#pragma once

#include <string>

// Reads a regular file completely. Anything else (a missing file, a folder,
// a FIFO that would block the game) fails with errno set.
bool read_file_bytes(const std::string& path, std::string& out);
// Creates or replaces the file through util/file_replace.h; false (errno
// set) if the target is refused or any write, the flush or the close fails.
bool write_file_bytes(const std::string& path, const std::string& data);
