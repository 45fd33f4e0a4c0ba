// SPDX-License-Identifier: GPL-3.0-or-later
// The player's folder: where it is, its links to the installed data kept up
// to date at every start, and the player's own packs in the pack choice.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/data_dirs.h"
#include "support/temp_dir.h"
#include "util/dir_list.h"

namespace {

// Checks where the installed data and the player's folder are looked for, which data files are
// reported as missing, and how the player's folder is linked to the installation. Environment
// changes go through an object that puts the old value back when it leaves scope, and folder trees
// are built below a TempDir. Layout::link plays the part of one game start: tests call it, change
// either side, call it again, and then inspect the links themselves as well as the files.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // The text is copied because setenv and unsetenv may invalidate the pointer from getenv.
        // had_ separates a variable that was unset from one set to an empty string, which the
        // destructor restores differently.
        if (had_) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

std::string link_of(const std::string& path) {
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. It fails
    // on anything that is not a link, which gives an empty string here.
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? "" : std::string(buffer, (size_t)n);
}

bool is_link(const std::string& path) {
    struct stat st;
    // lstat looks at the entry itself, so a link whose target is gone still counts as a link; stat
    // would follow it and fail.
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(DataDirs, InstalledDataIsFoundBesideTheBinaryUnderAnyPrefix) {
    // The expected path is the parent of the binary's folder plus share/games/vexorb, with . and
    // .. resolved. For /vexorb the folder is the root, whose parent is the root again.
    struct Case {
        const char* exe;
        const char* data;
    } cases[] = {
        {"/usr/games/vexorb", "/usr/share/games/vexorb"},
        {"/usr/local/games/vexorb", "/usr/local/share/games/vexorb"},
        {"/tmp/x/root/usr/local/games/vexorb", "/tmp/x/root/usr/local/share/games/vexorb"},
        {"/opt/./vx/games/../games/vexorb", "/opt/vx/share/games/vexorb"},
        {"/vexorb", "/share/games/vexorb"},
    };
    for (const Case& c : cases) EXPECT_EQ(installed_data_dir(c.exe), c.data) << c.exe;
}

TEST(DataDirs, PlayersFolderFollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data/me", "/home/me", "/data/me/vexorb"},
        {"/data/me/", "/home/me", "/data/me/vexorb"},
        {nullptr, "/home/me", "/home/me/.local/share/vexorb"},
        {"", "/home/me", "/home/me/.local/share/vexorb"},
        {"relative/path", "/home/me", "/home/me/.local/share/vexorb"},  // not absolute: ignored
    };
    for (const Case& c : cases) {
        // Both objects die at the end of each round, so every case starts from the original
        // environment. A null value unsets the variable.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(user_data_dir(), c.folder) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataDirs, MissingDataNamesEveryFileThatCannotBeRead) {
    TempDir dir;
    std::string game = VEXORB_GAME_DIR;
    std::string cmd = "cp -r '" + game + "/graphics' '" + game + "/maps' '" + dir.path() + "/'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string folder = dir.path() + "/";
    // Only graphics and maps were copied, so an empty list here also shows that the other data
    // folders are not reported. It is the baseline for the two files spoilt next.
    EXPECT_TRUE(missing_data(folder).empty());
    write_text_file(dir.file("graphics/tiles-mask.pcx"), "not a picture");
    write_text_file(dir.file("maps/vexorb.lp"), "");
    // Both files still exist, so the check has to look at their contents and not just at their
    // presence.
    EXPECT_EQ(missing_data(folder), (std::vector<std::string>{"graphics/tiles-mask.pcx", "maps/vexorb.lp"}));
}

// An installed data folder with two packs and a map, and a player's folder.
struct Layout {
    // Must stay the first member: data and user are initialised from it, in order of declaration.
    // The user path is only named here, and creating it is left to link().
    TempDir dir;
    std::string data = dir.file("data");
    std::string user = dir.file("home/.local/share/vexorb");
    Layout() {
        // The empty entry comes first because mkdir makes a single level, so data must exist
        // before its subfolders.
        for (const char* sub : {"", "/graphics", "/sound", "/music", "/demos", "/maps"}) mkdir((data + sub).c_str(), 0755);
        write_text_file(data + "/maps/vexorb.lp", "shipped");
        write_text_file(data + "/maps/training.lp", "shipped");
        write_text_file(data + "/maps/cave.map", "shipped");
    }
    bool link() {
        std::string error;
        bool ok = link_installed_data(user, data, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
};

TEST(DataDirs, FirstStartLinksTheInstalledDataAndAnotherStartChangesNothing) {
    Layout l;
    ASSERT_TRUE(l.link());
    for (const char* sub : {"graphics", "sound", "music", "demos"}) {
        EXPECT_TRUE(is_link(l.user + "/" + sub)) << sub;
        EXPECT_EQ(link_of(l.user + "/" + sub), l.data + "/" + sub);
    }
    // maps is a real folder holding one link per file, unlike the others, which are links as a
    // whole. That lets the player's own packs sit beside the shipped ones.
    EXPECT_FALSE(is_link(l.user + "/maps"));
    for (const char* name : {"vexorb.lp", "training.lp", "cave.map"})
        EXPECT_EQ(link_of(l.user + "/maps/" + name), l.data + "/maps/" + name);
    struct stat before, after;
    ASSERT_EQ(lstat((l.user + "/maps/cave.map").c_str(), &before), 0);
    ASSERT_TRUE(l.link());
    ASSERT_EQ(lstat((l.user + "/maps/cave.map").c_str(), &after), 0);
    // lstat gives the inode of the link itself, so an equal number means the link was kept rather
    // than removed and made again.
    EXPECT_EQ(before.st_ino, after.st_ino) << "a link that was right was made again";
}

TEST(DataDirs, LaterStartsFollowTheInstallationAndKeepWhatThePlayerPutThere) {
    Layout l;
    ASSERT_TRUE(l.link());
    // The player's own pack and map, a map of their own in place of a
    // shipped one, and their own copy of the sounds.
    write_text_file(l.user + "/maps/mine.lp", "player");
    write_text_file(l.user + "/maps/mine.map", "player");
    // The link goes first, since opening it for writing would follow it and change the shipped map
    // instead.
    ASSERT_EQ(unlink((l.user + "/maps/cave.map").c_str()), 0);
    write_text_file(l.user + "/maps/cave.map", "player's cave");
    ASSERT_EQ(unlink((l.user + "/sound").c_str()), 0);
    ASSERT_EQ(mkdir((l.user + "/sound").c_str(), 0755), 0);
    // An upgrade: one pack gone, one new; the installation moved.
    ASSERT_EQ(unlink((l.data + "/maps/training.lp").c_str()), 0);
    write_text_file(l.data + "/maps/campaign.lp", "shipped");
    std::string moved = l.dir.file("moved");
    // After the rename every existing link points to a path that is gone. link() reads l.data, so
    // it must name the new place before the next call.
    ASSERT_EQ(rename(l.data.c_str(), moved.c_str()), 0);
    l.data = moved;
    ASSERT_TRUE(l.link());

    EXPECT_EQ(link_of(l.user + "/graphics"), moved + "/graphics");
    EXPECT_FALSE(is_link(l.user + "/sound"));
    EXPECT_EQ(read_text_file(l.user + "/maps/cave.map"), "player's cave");
    EXPECT_EQ(link_of(l.user + "/maps/vexorb.lp"), moved + "/maps/vexorb.lp");
    EXPECT_FALSE(is_link(l.user + "/maps/training.lp")) << "a link to a pack that is gone stayed";
    // The pack choice lists the player's packs beside the shipped ones.
    ScopedChdir inside(l.user);
    // The path is relative, hence the change into the player's folder. mine.map and cave.map are
    // left out by their ending, and the expected names are in sorted order.
    EXPECT_EQ(dir_list("maps", ".lp"), (std::vector<std::string>{"campaign.lp", "mine.lp", "vexorb.lp"}));
}

TEST(DataDirs, AFolderThatCannotBeMadeIsReportedWithItsPath) {
    Layout l;
    // The player's folder lies below home, so a plain file of that name makes creating the folders
    // fail with ENOTDIR, whose system text is the one looked for below.
    write_text_file(l.dir.file("home"), "a file where the home folder should be");
    std::string error;
    EXPECT_FALSE(link_installed_data(l.user, l.data, error));
    EXPECT_NE(error.find(l.dir.file("home")), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

}  // namespace
