// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file helpers, a fresh folder under /tmp for one test (removed with
// everything in it) and a scoped change of the working directory.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void write_text_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/vexorb-test-XXXXXX";
        char* made = mkdtemp(name);
        path_ = made != nullptr ? made : "";
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file of the folder and gives its path.
    std::string write(const std::string& name, const std::string& text) const {
        write_text_file(file(name), text);
        return file(name);
    }

private:
    std::string path_;
};

// Runs the test body with the working directory set to a folder.
class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& dir) {
        char buffer[4096];
        old_ = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
        ok_ = chdir(dir.c_str()) == 0;
    }
    ~ScopedChdir() {
        if (chdir(old_.c_str()) != 0) std::abort();
    }
    bool ok() const { return ok_; }

private:
    std::string old_;
    bool ok_;
};
