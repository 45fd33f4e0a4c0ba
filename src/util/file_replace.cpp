// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/file_replace.h"
#include "util/regular_file.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Writes files by resolving the target through its links, creating a temporary file in the same
// folder, filling and flushing it, and renaming it into place. replace_file lets the writer open
// the temporary file by name, while replace_file_stream hands it an open stream. replace_check
// goes through the first two steps only, then removes its trial file. Failures are passed up
// through errno, so cleanup must save and restore it.
std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a plain create would give: the old file's, or 0666 less the umask.
mode_t new_file_mode(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once. For a new file, a umask
    // of 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A fresh hidden file beside target; its name in temp, -1 with errno.
int make_temporary(const std::string& target, std::string& temp) {
    // For "maps/a.lp" this is "maps/.a.lp.XXXXXX". Staying in the target's folder keeps the rename
    // within one file system.
    std::string pattern = folder_of(target) + "/." + name_of(target) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp opens with O_CREAT|O_EXCL, which never follows a link.
    int fd = mkostemp(name.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // mkostemp may have altered its buffer, so the failure is reported under the pattern.
        temp = pattern;
        return -1;
    }
    temp = name.data();
    return fd;
}

void remove_keeping_errno(const std::string& temp) {
    // unlink may change errno, which still has to tell the caller why the stream failed.
    int err = errno;
    unlink(temp.c_str());
    errno = err;
}

// The data and the rename on disk before the caller is told it is done.
bool sync_folder(const std::string& target) {
    int fd = open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // the file is in place; only the flush could not be asked for
    // Flushing the folder is what makes the rename itself durable.
    fsync(fd);
    close(fd);
    return true;
}

}  // namespace

bool replace_target(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0;; hops++) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return true;  // a new file
            return false;
        }
        if (S_ISREG(st.st_mode)) return true;
        if (!S_ISLNK(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return false;
        }
        // Ends the walk when links point at each other in a circle.
        if (hops >= 40) {
            errno = ELOOP;
            return false;
        }
        std::vector<char> link(PATH_MAX + 1);
        ssize_t n = readlink(target.c_str(), link.data(), PATH_MAX);
        if (n < 0) return false;
        // readlink adds no terminating zero, so the length comes from n.
        std::string to(link.data(), (size_t)n);
        // A relative link counts from the folder holding the link: "cfg/a" pointing to "../b"
        // becomes "cfg/../b".
        target = to[0] == '/' ? to : folder_of(target) + "/" + to;
    }
}

bool replace_check(const std::string& path) {
    std::string target, temp;
    if (!replace_target(path, target)) return false;
    int fd = make_temporary(target, temp);
    if (fd < 0) return false;
    close(fd);
    unlink(temp.c_str());
    return true;
}

bool output_writable(const char* who, const std::string& path) {
    if (replace_check(path)) return true;
    std::fprintf(stderr, "%s: cannot write %s: %s\n", who, path.c_str(), file_error_text(errno));
    return false;
}

bool replace_file(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                  std::string* failed) {
    std::string target, temp;
    if (!replace_target(path, target)) {
        if (failed != nullptr) *failed = path;
        return false;
    }
    int fd = make_temporary(target, temp);
    if (fd < 0) {
        if (failed != nullptr) *failed = temp;
        return false;
    }
    // mkostemp creates the file with mode 0600, so the intended mode has to be set explicitly.
    fchmod(fd, new_file_mode(target));
    close(fd);
    // Cleared so that a stale error is not reported when the writer fails without setting errno;
    // that case becomes EIO.
    errno = 0;
    bool written = write(temp);
    if (written) {
        // Reopened without following a link, so nothing swapped in for the
        // temporary file is flushed or renamed.
        int again = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        written = again >= 0 && fstat(again, &st) == 0 && S_ISREG(st.st_mode) && fsync(again) == 0;
        if (again >= 0) close(again);
        if (!written && errno == 0) errno = EIO;
    }
    if (written && std::rename(temp.c_str(), target.c_str()) == 0) return sync_folder(target);
    int err = errno != 0 ? errno : EIO;
    unlink(temp.c_str());
    // written is still true here only when the rename failed, so the target is then the file to
    // name.
    if (failed != nullptr) *failed = written ? target : temp;
    errno = err;
    return false;
}

bool replace_file_stream(const std::string& path, const std::function<bool(FILE* out)>& write,
                         const char* mode, std::string* failed) {
    std::string target, temp;
    if (!replace_target(path, target)) {
        if (failed != nullptr) *failed = path;
        return false;
    }
    int fd = make_temporary(target, temp);
    if (fd < 0) {
        if (failed != nullptr) *failed = temp;
        return false;
    }
    fchmod(fd, new_file_mode(target));
    // Any mode starting with 'w' becomes plain "w".
    FILE* out = fdopen(fd, mode[0] == 'w' ? "w" : mode);
    if (out == nullptr) {
        close(fd);
        remove_keeping_errno(temp);
        if (failed != nullptr) *failed = temp;
        return false;
    }
    errno = 0;
    // The order matters: fflush hands the stdio buffer to the kernel, and only then can fsync put
    // it on disk.
    bool ok = write(out) && std::fflush(out) == 0 && std::ferror(out) == 0 && fsync(fd) == 0;
    // Saved before fclose, which may change errno.
    int err = errno != 0 ? errno : EIO;
    // Closes fd too, so it runs even after a failed write; its own error counts only if nothing
    // failed earlier.
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return sync_folder(target);
    if (ok) err = errno;
    unlink(temp.c_str());
    if (failed != nullptr) *failed = ok ? target : temp;
    errno = err;
    return false;
}
