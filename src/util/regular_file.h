// SPDX-License-Identifier: GPL-3.0-or-later
// Opening outside input that must be a plain file. A FIFO, a device or a
// folder of the expected name is refused without blocking: the open itself
// is non-blocking and the file type is checked before anything is read.
#pragma once

#include <cstdio>

// A stdio stream for reading, or null with errno set (EINVAL for a file
// that is not a regular one, EISDIR for a folder).
FILE* open_regular_file(const char* path);
