// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file as a whole: the new contents go to path + ".tmp", which
// is then renamed over path, so a crash, a full disk or a failed write never
// leaves a half-written file under the real name.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// The temporary name beside path.
std::string replace_temp_path(const std::string& path);

// write makes the file at the temporary path it is given (and closes it);
// true from write then renames it over path. On any failure the temporary
// file is removed, path is left as it was, errno says why and failed, when
// given, names the file that could not be made: the temporary one, or path
// when the rename failed.
bool replace_file(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                  std::string* failed = nullptr);

// The same for a writer of a stdio stream: the temporary file is opened
// with mode ("wb" or "w"), and a write error, a failed flush or close fails.
bool replace_file_stream(const std::string& path, const std::function<bool(FILE* out)>& write,
                         const char* mode = "wb", std::string* failed = nullptr);
