// SPDX-License-Identifier: GPL-3.0-or-later
// An installation of the built game into a fresh DESTDIR below /tmp, a
// snapshot of a folder tree to prove nothing was written into it, and runs
// of a program or of a piece of the game in a child process, as another user
// when the test runs as root.
#pragma once

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace install_fixture {

const std::string build_dir = std::string(VEXORB_GAME_DIR) + "/..";
const std::string prefix = "/usr/local";

// Every file and link below root, by path relative to root.
inline std::vector<std::string> files_below(const std::string& root) {
    std::vector<std::string> out;
    std::string cmd = "cd '" + root + "' && find . \\( -type f -o -type l \\) | sed 's:^\\./::' | sort";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string s = line;
        if (!s.empty() && s.back() == '\n') s.pop_back();
        out.push_back(s);
    }
    pclose(pipe);
    return out;
}

// True for a folder with no entry at all, not even an empty folder.
inline bool folder_is_empty(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return false;
    int entries = 0;
    while (dirent* e = readdir(dir))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") entries++;
    closedir(dir);
    return entries == 0;
}

// Path, kind, size and modification time of everything below root.
inline std::string tree_snapshot(const std::string& root) {
    std::string out;
    std::string cmd = "cd '" + root + "' && find . -printf '%p %y %s %T@\\n' | sort";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) out += line;
    pclose(pipe);
    return out;
}

// A DESTDIR installation under a fresh folder that every user can enter.
// The install script writes its own manifest name, so a player's
// build/install_manifest.txt (what "make uninstall" reads) is left alone.
class Installation {
public:
    TempDir dir;
    std::string root() const { return dir.file("root"); }
    std::string usr() const { return root() + prefix; }
    std::string game() const { return usr() + "/games/vexorb"; }
    std::string data() const { return usr() + "/share/games/vexorb"; }

    bool install() {
        chmod(dir.path().c_str(), 0755);
        std::string cmd = "DESTDIR='" + root() + "' cmake -DCMAKE_INSTALL_PREFIX=" + prefix +
                          " -DCMAKE_INSTALL_COMPONENT=Unspecified -P '" + build_dir +
                          "/cmake_install.cmake' > '" + dir.file("install.log") + "' 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
};

// Who a child runs as: a user other than root, or the test's own user when
// that is not root already. Empty name: nobody to switch to.
struct Player {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
    bool switch_user = false;
};

inline Player find_player() {
    Player p;
    if (geteuid() != 0) {
        p.name = "self";
        p.uid = geteuid();
        p.gid = getegid();
        return p;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) return p;
    p.name = "nobody";
    p.uid = nobody->pw_uid;
    p.gid = nobody->pw_gid;
    p.switch_user = true;
    return p;
}

// A folder the player owns.
inline bool make_player_folder(const std::string& path, const Player& p) {
    return mkdir(path.c_str(), 0755) == 0 && chown(path.c_str(), p.uid, p.gid) == 0;
}

// A program started as another user reads the leak checker's suppression
// file named in LSAN_OPTIONS when it ends; in a checkout that user cannot
// read (a clone under /root) it then ends with "failed to read suppressions
// file". So the file is copied into folder, which the player can read, and
// the options point there. (A child that runs the test's own code leaves
// with _exit and makes no leak check.)
inline void suppressions_readable_by_all(const std::string& folder) {
    const char* options = std::getenv("LSAN_OPTIONS");
    if (options == nullptr) return;
    std::string text = options;
    size_t at = text.find("suppressions=");
    if (at == std::string::npos) return;
    size_t from = at + std::string("suppressions=").size();
    size_t end = text.find(':', from);
    std::string path = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    std::string copy = folder + "/lsan.supp";
    write_text_file(copy, read_text_file(path));
    chmod(copy.c_str(), 0644);
    setenv("LSAN_OPTIONS", (text.substr(0, from) + copy + (end == std::string::npos ? "" : text.substr(end))).c_str(),
           1);
}

inline std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Runs body in a child process as the player, in folder cwd, headless, with
// HOME set to home and XDG_DATA_HOME unset; body's result is the exit
// status. After run_ms (when > 0) the child gets SIGTERM. Standard error goes
// to err_path, outside every folder the test looks at.
inline ChildRun run_as_player(const Player& p, const std::string& cwd, const std::string& home,
                              const std::string& err_path, int run_ms, const std::function<int()>& body) {
    return run_child(err_path, run_ms, [&]() {
        if (p.switch_user) suppressions_readable_by_all(folder_of(err_path));
        if (p.switch_user && (setgroups(0, nullptr) != 0 || setgid(p.gid) != 0 || setuid(p.uid) != 0)) return 96;
        if (chdir(cwd.c_str()) != 0) return 99;
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return body();
    });
}

// The body that starts a program with no arguments.
inline std::function<int()> exec_program(const std::string& path) {
    return [path]() {
        execl(path.c_str(), path.c_str(), (char*)nullptr);
        return 97;
    };
}

}  // namespace install_fixture
