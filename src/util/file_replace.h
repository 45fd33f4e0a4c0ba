// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file as a whole, the one way the game and its tools write a
// file: the new contents go to a fresh temporary file beside the target
// (made with O_CREAT|O_EXCL|O_NOFOLLOW, so a planted link is never
// followed), which is flushed to disk and then renamed over the target. A
// crash, a full disk or a failed write never leaves a half-written file
// under the real name.
//
// A target that exists and is not a regular file (a device, a FIFO, a
// folder) is refused. A target that is a symbolic link is written where the
// link points: the temporary file goes beside the real file and replaces
// it, so the link stays a link (a player's linked vexorb.cfg keeps working).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// The file a write to path replaces: path itself, or where its chain of
// symbolic links ends. False (errno set: ELOOP, or EINVAL when it exists and
// is not a regular file, EISDIR for a folder) when nothing may be written
// there.
bool replace_target(const std::string& path, std::string& target);

// Checks, before any long work, that path can be replaced: a target that
// is a regular file or missing, in a folder where a file can be made.
// False with errno set when not; nothing is left behind either way.
bool replace_check(const std::string& path);

// replace_check for a tool, before its long work: when path cannot be
// written, one line "WHO: cannot write PATH: reason" on stderr and false.
bool output_writable(const char* who, const std::string& path);

// write makes the file at the temporary path it is given (the file exists,
// empty, and the writer opens it for writing); true from write then moves it
// over path. On any failure the temporary file is removed, path is left as
// it was, errno says why and failed, when given, names the file that could
// not be made: the temporary one, or path when path itself was refused or
// the rename failed.
bool replace_file(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                  std::string* failed = nullptr);

// The same for a writer of a stdio stream on the temporary file (mode "wb"
// or "w"); a write error, a failed flush or close fails.
bool replace_file_stream(const std::string& path, const std::function<bool(FILE* out)>& write,
                         const char* mode = "wb", std::string* failed = nullptr);
