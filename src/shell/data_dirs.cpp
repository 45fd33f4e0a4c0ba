// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/data_dirs.h"

#include <SDL/SDL_image.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "gfx/picture.h"
#include "gfx/picture_names.h"
#include "packs/pack.h"

#ifndef VEXORB_DATA_FROM_BIN
// Joined to the binary's folder by installed_data_dir; a build may define another value
// beforehand.
#define VEXORB_DATA_FROM_BIN "../share/games/vexorb"
#endif

namespace fs = std::filesystem;

namespace {

// The installed folders the player's folder links to as a whole; maps/ is
// the player's own and gets one link per file.
const char* const linked_folders[] = {"graphics", "sound", "music", "demos"};

// Decodes the whole picture and throws it away, so a damaged file counts as missing just like an
// absent one.
bool picture_loads(const std::string& path) {
    SDL_Surface* picture = picture_read(path.c_str());
    if (picture == nullptr) return false;
    SDL_FreeSurface(picture);
    return true;
}

// stat follows links, so a link to a folder counts as a folder and a dangling link does not.
bool is_folder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string>& names, const std::string& prefix) {
    std::string text;
    for (size_t i = 0; i < names.size(); i++) {
        // With three names, i = 1 puts ", " in front and i = 2, the last, puts " and ".
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += prefix + names[i];
    }
    return text;
}

// Removes "." and "name/.." from an absolute or relative path, and a
// slash at its end.
std::string normalised(const std::string& path) {
    std::string out = fs::path(path).lexically_normal().string();
    // The length test keeps the root "/" from becoming an empty string.
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out.empty() ? "." : out;
}

// Takes the reason from errno, so it has to be called before anything else can change errno.
std::string failure(const std::string& what, const std::string& path) {
    return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

std::string failure(const std::string& what, const std::string& path, const std::error_code& e) {
    return "cannot " + what + " " + path + ": " + e.message();
}

// Like mkdir -p: missing parents get 0700, private to the player as a
// desktop's per-user data folders are meant to be; the last folder 0755.
bool make_folders(const std::string& path, std::string& error) {
    // The path must not end in a slash: that would add an empty last part, and the wanted folder
    // would get 0700 as if it were a parent.
    const fs::path whole(path);
    fs::path made;
    std::error_code e;
    for (auto part = whole.begin(); part != whole.end(); ++part) {
        made /= *part;
        if (made == whole.root_path()) continue;
        bool last = std::next(part) == whole.end();
        if (fs::create_directory(made, e)) {
            // Set separately because the mode of a new folder is cut down by the umask. Folders
            // that already exist never get here and keep their permissions.
            fs::permissions(made, last ? fs::perms(0755) : fs::perms::owner_all, e);
            continue;
        }
        // Something that is no folder in the way is named as such.
        if (!e || e == std::errc::file_exists) {
            if (is_folder(made.string())) continue;
            e = std::make_error_code(std::errc::not_a_directory);
        }
        error = failure("create", made.string(), e);
        return false;
    }
    return true;
}

bool read_link(const std::string& path, std::string& target) {
    char buffer[PATH_MAX];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return false;
    // readlink writes no terminating zero, so the length has to come from n.
    target.assign(buffer, (size_t)n);
    return true;
}

// Makes path a link to target unless something that is not a link is there.
bool refresh_link(const std::string& path, const std::string& target, std::string& error) {
    struct stat st;
    // lstat looks at the link itself, so a dangling link is found here and replaced; with stat it
    // would seem absent and symlink would then fail.
    if (lstat(path.c_str(), &st) == 0) {
        std::string now;
        if (!S_ISLNK(st.st_mode)) return true;
        if (read_link(path, now) && now == target) return true;
        if (unlink(path.c_str()) != 0) {
            error = failure("replace", path);
            return false;
        }
    }
    if (symlink(target.c_str(), path.c_str()) != 0) {
        error = failure("link", path);
        return false;
    }
    return true;
}

// Names are collected before the caller acts on them, so removing entries cannot disturb the
// iteration. A folder that cannot be opened gives an empty list.
std::vector<std::string> folder_entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code e;
    for (fs::directory_iterator it(folder, e), end; !e && it != end; it.increment(e))
        names.push_back(it->path().filename().string());
    return names;
}

// One link per shipped regular file; links made for shipped files that an
// upgrade removed (their target ends in "/maps/" and their own name, and is
// gone) are taken away, so the pack choice lists no dead packs.
bool refresh_map_links(const std::string& maps, const std::string& shipped, std::string& error) {
    for (const std::string& name : folder_entries(shipped)) {
        struct stat st;
        if (stat((shipped + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!refresh_link(maps + "/" + name, shipped + "/" + name, error)) return false;
    }
    for (const std::string& name : folder_entries(maps)) {
        std::string path = maps + "/" + name, target;
        struct stat st;
        // Skips entries that are not links, which are the player's own, and links whose target
        // still exists.
        if (!read_link(path, target) || stat(path.c_str(), &st) == 0) continue;
        std::string tail = "/maps/" + name;
        // For the name "a" the tail is "/maps/a": a dead link to "/old/maps/a" goes, one to
        // "/old/a" stays. The size test comes first because the unsigned subtraction would wrap on
        // a shorter target.
        if (target.size() > tail.size() && target.compare(target.size() - tail.size(), tail.size(), tail) == 0)
            unlink(path.c_str());
    }
    return true;
}

// Returns false so that a failing caller can print its line and give up in one statement.
bool report(const std::string& line) {
    std::fprintf(stderr, "vexorb: %s\n", line.c_str());
    return false;
}

}  // namespace

const std::vector<std::string>& required_data_files() {
    static const std::vector<std::string> files = {FONT_PICTURE_PATH, TILES_PICTURE_PATH,
                                                   TILES_MASK_PICTURE_PATH, std::string("maps/") + pack_file_name};
    return files;
}

std::vector<std::string> missing_data(const std::string& folder) {
    std::vector<std::string> missing;
    for (const std::string& name : required_data_files()) {
        std::string path = folder + name;
        // The prefix picks the reader: names under maps/ are tried as packs, the others as
        // pictures.
        bool ok = name.compare(0, 5, "maps/") == 0 ? pack_file_readable(path) : picture_loads(path);
        if (!ok) missing.push_back(name);
    }
    return missing;
}

// For "/usr/bin/vexorb" and the default setting this gives "/usr/share/games/vexorb". A path
// without a slash is taken from the working directory, so the result can be relative.
std::string installed_data_dir(const std::string& exe_path) {
    size_t slash = exe_path.rfind('/');
    std::string bin = slash == std::string::npos ? "." : exe_path.substr(0, slash);
    if (bin.empty()) bin = "/";
    return normalised(bin + "/" + VEXORB_DATA_FROM_BIN);
}

std::string user_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return normalised(std::string(xdg) + "/vexorb");
    const char* home = std::getenv("HOME");
    // A relative HOME is treated like an unset one, since the result must not depend on the
    // working directory.
    if (home == nullptr || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return "";
    return normalised(std::string(home) + "/.local/share/vexorb");
}

// The player's folder has to exist before links can be made in it. A failure stops at once and
// leaves the links made so far; a later call finds them correct and carries on.
bool link_installed_data(const std::string& user_dir, const std::string& data_dir, std::string& error) {
    if (!make_folders(user_dir, error)) return false;
    for (const char* folder : linked_folders)
        if (!refresh_link(user_dir + "/" + folder, data_dir + "/" + folder, error)) return false;
    std::string maps = user_dir + "/maps";
    struct stat st;
    // When maps/ is itself a link, no links are put in it, as they would land in the folder it
    // points to.
    if (lstat(maps.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return true;  // the player's own choice
    if (!make_folders(maps, error)) return false;
    return refresh_map_links(maps, data_dir + "/maps", error);
}

bool enter_run_folder(const std::string& exe_path) {
    // A folder of the game's data that cannot be written (the installed data
    // itself, say) would lose every setting and recording: the player's
    // folder serves instead.
    std::vector<std::string> here = missing_data("");
    bool writable = access(".", W_OK) == 0;
    if (here.empty() && writable) return true;
    // Saved at once because the calls below may change errno. It is used only when the data here
    // is complete, and then access must have failed.
    int write_error = errno;

    std::string data = installed_data_dir(exe_path);
    if (!is_folder(data) && here.empty())
        return report(std::string("this folder holds the game but cannot be written (") +
                      std::strerror(write_error) + "), and none is installed in " + data);
    if (!is_folder(data)) {
        std::string line = "cannot load " + joined(here, "");
        // With every required file missing, this is not a game folder at all, so the line adds
        // where the installed data was sought; with only some missing, naming them is enough.
        if (here.size() == required_data_files().size())
            line += " (this folder holds no game, and none is installed in " + data + ")";
        return report(line);
    }
    // Links need an absolute target: a relative one would be resolved from the folder holding the
    // link, not from the working directory.
    char real[PATH_MAX];
    if (realpath(data.c_str(), real) != nullptr) data = real;
    std::vector<std::string> installed = missing_data(data + "/");
    if (!installed.empty()) return report("cannot load " + joined(installed, data + "/"));

    std::string user = user_data_dir();
    if (user.empty()) return report("no home folder for the player's files: HOME is not set");
    std::string error;
    if (!link_installed_data(user, data, error)) return report(error);
    // Checked again through the player's folder, because a real folder or file kept there in place
    // of a link may lack what the installed data has.
    std::vector<std::string> linked = missing_data(user + "/");
    if (!linked.empty()) return report("cannot load " + joined(linked, user + "/"));
    // Comes last, so a failure in any earlier step leaves the working directory unchanged.
    if (chdir(user.c_str()) != 0) return report(failure("enter", user));
    return true;
}

namespace {
std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

// Tries the build first: a tool at /b/tools/x looks in /b/tools/../game. The player's folder
// counts only when the tool has complete installed data beside it. Nothing is created here, so
// that folder must already have been set up by enter_run_folder.
std::string tool_game_dir(const std::string& exe_path) {
    std::string build_game = folder_of(exe_path) + "/../game";
    if (missing_data(build_game + "/").empty()) return build_game;
    if (tool_installed_data(exe_path).empty()) return "";
    std::string user = user_data_dir();
    return !user.empty() && missing_data(user + "/").empty() ? user : "";
}

std::string tool_installed_data(const std::string& exe_path) {
    std::string data = installed_data_dir(exe_path);
    return missing_data(data + "/").empty() ? data : "";
}

// Linux keeps this link to the binary of the current process, so the answer does not depend on how
// the program was started.
std::string running_executable() {
    std::string path;
    return read_link("/proc/self/exe", path) ? path : "";
}
