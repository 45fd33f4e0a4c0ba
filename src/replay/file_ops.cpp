// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "util/file_replace.h"
#include "util/regular_file.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

bool copy_stream(FILE* in, FILE* out) {
    char buffer[16384];
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, in);
        if (got > 0 && std::fwrite(buffer, 1, got, out) != got) return false;
        if (got < sizeof buffer) return std::ferror(in) == 0;
    }
}

// -1 with errno when the kernel cannot do it (ENOSYS, EINVAL on file
// systems without the flag).
int rename_exclusive(const char* from, const char* to) {
#ifdef SYS_renameat2
    return (int)syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace

// errno says why when it fails (callers name the file and the reason).
bool copy_file(const char* source, const char* destination) {
    FILE* in = open_regular_file(source);
    if (in == nullptr) return false;
    bool ok = replace_file_stream(destination, [in](FILE* out) { return copy_stream(in, out); });
    int err = errno;
    std::fclose(in);
    errno = err;
    return ok;
}

bool rename_no_replace(const char* from, const char* to) {
    if (rename_exclusive(from, to) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // link() refuses an existing name just as the exclusive rename does.
    if (link(from, to) != 0) return false;
    if (unlink(from) == 0) return true;
    unlink(to);
    return false;
}
