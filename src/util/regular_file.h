// SPDX-License-Identifier: GPL-3.0-or-later
// Opening outside input that must be a plain file. A FIFO, a device or a
// folder of the expected name is refused without blocking: the open itself
// is non-blocking and the file type is checked before anything is read.
// Symbolic links are followed (the player folder is made of them).
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdio>
#include <string>

// A descriptor open for reading, or -1 with errno set (EINVAL for a file
// that is not a regular one, EISDIR for a folder).
int open_regular_fd(const char* path);

// The same as a stdio stream for reading.
FILE* open_regular_file(const char* path);

// The same for SDL_image and SDL_mixer: a stream that closes the file with
// it, or null with errno and SDL's error set.
SDL_RWops* open_regular_rwops(const char* path);

// Reads the whole regular file at path into out; false (errno set) when it
// cannot be opened or read, or holds more than max_bytes (EFBIG).
bool read_regular_file(const std::string& path, std::string& out, size_t max_bytes = 64 << 20);

// strerror, but "not a regular file" for the EINVAL the helpers above give.
const char* file_error_text(int err);
