// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk for one test: the process may write no regular file past a
// few bytes (RLIMIT_FSIZE; the signal it raises is ignored, so the write
// fails with EFBIG instead). Pipes and terminals are not limited, so the
// test's own output goes on; gtest's stderr capture is a file, so what the
// code says meanwhile is caught with PipedStderr instead.
#pragma once

#include <sys/resource.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <set>
#include <string>

class ScopedDiskFull {
public:
    explicit ScopedDiskFull(rlim_t bytes = 16) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedDiskFull() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_signal_);
    }
    ScopedDiskFull(const ScopedDiskFull&) = delete;
    ScopedDiskFull& operator=(const ScopedDiskFull&) = delete;

private:
    rlimit old_{};
    void (*old_signal_)(int) = SIG_DFL;
};

// The names in a folder (without "." and ".."), to show nothing was left
// beside a file that was written or refused.
inline std::set<std::string> folder_names(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
    return names;
}

// Catches what is written to stderr (up to a pipe's 64 kB) until text().
class PipedStderr {
public:
    PipedStderr() {
        std::fflush(stderr);
        if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
        saved_ = dup(2);
        if (fds_[1] >= 0) dup2(fds_[1], 2);
    }
    ~PipedStderr() { text(); }
    PipedStderr(const PipedStderr&) = delete;
    PipedStderr& operator=(const PipedStderr&) = delete;

    const std::string& text() {
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        if (fds_[1] >= 0) close(fds_[1]);
        char buffer[4096];
        ssize_t n;
        while (fds_[0] >= 0 && (n = read(fds_[0], buffer, sizeof buffer)) > 0)
            text_.append(buffer, (size_t)n);
        if (fds_[0] >= 0) close(fds_[0]);
        return text_;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
    std::string text_;
};
