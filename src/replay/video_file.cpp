// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/video_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Names an exported film after its replay and saves it without replacing anything. The bytes go to
// a temporary file in the target folder, which then gets its final name by a hard link, and the
// temporary name is removed whether or not that worked.
std::string video_base_name(const std::string& replay_path) {
    size_t slash = replay_path.rfind('/');
    std::string name = slash == std::string::npos ? replay_path : replay_path.substr(slash + 1);
    size_t dot = name.rfind('.');
    // A leading dot is part of the name: ".rpl" stays whole, while "a.b.rpl" gives "a.b".
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name.empty() ? "flight" : name;
}

namespace {

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // write may take only part of the bytes or be interrupted by a signal; both just go round
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += (size_t)n;
    }
    return fsync(fd) == 0;
}

}  // namespace

std::string save_video(const std::string& folder, const std::string& name, const std::string& ending,
                       const std::vector<uint8_t>& bytes, std::string& reason) {
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        reason = "cannot make " + folder + ": " + std::strerror(errno);
        return "";
    }
    std::string temp = folder + "/." + name + ".XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        reason = "cannot write into " + folder + ": " + std::strerror(errno);
        return "";
    }
    bool written = write_all(fd, bytes);
    // Kept now, because close may overwrite errno before the message is made.
    int write_errno = errno;
    if (close(fd) != 0 && written) {
        written = false;
        write_errno = errno;
    }
    std::string saved;
    if (!written) {
        reason = "cannot write " + temp + ": " + std::strerror(write_errno);
    } else {
        for (int n = 1; n < 1000 && saved.empty(); n++) {
            std::string path = folder + "/" + name + (n == 1 ? "" : "-" + std::to_string(n)) + "." + ending;
            // link fails with EEXIST on a taken name instead of replacing it, so trying and
            // claiming a name are one step. Other errors end the search.
            if (link(temp.c_str(), path.c_str()) == 0) saved = path;
            else if (errno != EEXIST) {
                reason = "cannot write " + path + ": " + std::strerror(errno);
                break;
            }
        }
        if (saved.empty() && reason.empty()) reason = "no free name for " + name + " in " + folder;
    }
    unlink(temp.c_str());
    return saved;
}
