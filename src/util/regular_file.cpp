// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Opens files for reading in layers: descriptor, stdio stream, SDL stream, and a whole read into a
// string. Each layer builds on the one before, so the regular-file check is made once, at the
// bottom. errno is carried up past the cleanup calls.
int open_regular_fd(const char* path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; it is cleared again once
    // the file proves regular.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    // Checks the descriptor, not the path, so the answer concerns the very file that was opened.
    bool stat_ok = fstat(fd, &st) == 0;
    if (!stat_ok || !S_ISREG(st.st_mode)) {
        int err = !stat_ok ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = err;
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FILE* open_regular_file(const char* path) {
    int fd = open_regular_fd(path);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        int err = errno;
        close(fd);
        errno = err;
    }
    return file;
}

SDL_RWops* open_regular_rwops(const char* path) {
    FILE* file = open_regular_file(path);
    if (file == nullptr) {
        int err = errno;
        SDL_SetError("cannot open %s: %s", path != nullptr ? path : "(none)", file_error_text(err));
        errno = err;
        return nullptr;
    }
    // The 1 makes the SDL stream close file along with itself; if none is created, file is closed
    // here.
    SDL_RWops* stream = SDL_RWFromFP(file, 1);
    if (stream == nullptr) std::fclose(file);
    return stream;
}

bool read_regular_file(const std::string& path, std::string& out, size_t max_bytes) {
    out.clear();
    FILE* file = open_regular_file(path.c_str());
    if (file == nullptr) return false;
    char buffer[16384];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // Checked before appending, so out never exceeds max_bytes; on EFBIG it keeps the earlier
        // blocks.
        if (out.size() + n > max_bytes) {
            ok = false;
            errno = EFBIG;
            break;
        }
        out.append(buffer, n);
    }
    if (ok && std::ferror(file)) {
        ok = false;
        if (errno == 0) errno = EIO;
    }
    int err = errno;
    std::fclose(file);
    errno = err;
    return ok;
}

const char* file_error_text(int err) { return err == EINVAL ? "not a regular file" : std::strerror(err); }
