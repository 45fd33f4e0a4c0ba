// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game: what an installation holds, the installed game started
// by a player with a fresh home folder, and starts without the game's data.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include <SDL/SDL_image.h>
#include "app/screen_machine.h"
#include "gfx/font.h"
#include "gfx/pixel.h"
#include "install/install_fixture.h"
#include "packs/pack.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "shell/data_dirs.h"
#include "shell/globals.h"
#include "shell/video.h"
#include "support/temp_dir.h"

using namespace install_fixture;

// How long a started game runs before it is asked to quit: long enough for
// its start on a busy machine (and under the sanitizers) to have written the
// player's folder, so the signal never comes before the game can take it.
constexpr int GAME_SETTLE_MS = 4000;

namespace {

const std::string source_dir = VEXORB_SOURCE_DIR;

// Names in a source folder ending in suffix, with the suffix replaced.
std::vector<std::string> built_from(const std::string& folder, const std::string& prefix, const std::string& suffix,
                                    const std::string& made_suffix) {
    // A folder that can't be opened gives an empty list.
    std::vector<std::string> names;
    DIR* dir = opendir((source_dir + "/" + folder).c_str());
    if (dir == nullptr) return names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        // The size test keeps the suffix comparison in range and drops a file named by the suffix
        // alone. With prefix "demo", suffix ".txt" and made suffix ".rpl", demo1.txt becomes
        // demo1.rpl; an empty prefix matches every name.
        if (n.size() > suffix.size() && n.compare(0, prefix.size(), prefix) == 0 &&
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(n.substr(0, n.size() - suffix.size()) + made_suffix);
    }
    closedir(dir);
    return names;
}

// What an installation below /usr/local must hold, worked out from the
// sources: one map per level source, one pack per pack text, one demo per
// demo script, one sound per recipe, the five pictures, and every tool
// with a manual page.
std::set<std::string> expected_files() {
    std::set<std::string> want = {
        "games/vexorb",
        "share/applications/net.dudev.vexorb.desktop",
        "share/metainfo/net.dudev.vexorb.metainfo.xml",
        "share/icons/hicolor/32x32/apps/vexorb.png",
        "share/icons/hicolor/48x48/apps/vexorb.png",
        "share/icons/hicolor/64x64/apps/vexorb.png",
        "share/icons/hicolor/128x128/apps/vexorb.png",
        "share/icons/hicolor/256x256/apps/vexorb.png",
        "share/man/man6/vexorb.6",
        "share/doc/vexorb/README.md",
        "share/doc/vexorb/levels.md",
        "share/games/vexorb/terrain.txt",
        "share/games/vexorb/maps/goals.txt",
    };
    const std::string data = "share/games/vexorb/";
    for (const char* picture :
         {"font3.pcx", "tiles.pcx", "tiles-mask.pcx", "tittle.pcx", "zandorf.pcx", "icon.png"})
        want.insert(data + "graphics/" + picture);
    for (const std::string& n : built_from("data/maps", "", ".lvl", ".map")) want.insert(data + "maps/" + n);
    for (const std::string& n : built_from("data/packs", "", ".txt", ".lp")) want.insert(data + "maps/" + n);
    for (const std::string& n : built_from("data/demos", "demo", ".txt", ".rpl")) want.insert(data + "demos/" + n);
    for (const std::string& n : built_from("data/sound", "", ".recipe", ".wav")) want.insert(data + "sound/" + n);
    for (const std::string& n : built_from("data/music", "", ".score", ".ogg")) want.insert(data + "music/" + n);
    want.insert(data + "music/pieces.txt");
    DIR* tools = opendir((source_dir + "/tools").c_str());
    while (dirent* e = tools != nullptr ? readdir(tools) : nullptr) {
        std::string tool = e->d_name;
        if (tool[0] == '.') continue;
        if (file_exists(source_dir + "/tools/" + tool + "/" + tool + ".6") ||
            file_exists(source_dir + "/data/desktop/man/" + tool + ".6")) {
            want.insert("games/" + tool);
            want.insert("share/man/man6/" + tool + ".6");
        }
    }
    if (tools != nullptr) closedir(tools);
    return want;
}

// Width and height from a PNG's header; 0 0 when it is not a PNG.
void png_size(const std::string& path, int& w, int& h) {
    std::string b = read_text_file(path);
    w = h = 0;
    // 24 bytes reach to the end of the height field. The signature has "PNG" at byte 1, and the
    // first chunk's type, at byte 12, must be IHDR.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0) return;
    auto be32 = [&](size_t at) {
        // PNG stores numbers with the high byte first. The casts to Uint8 keep bytes above 127
        // from turning negative: 00 00 00 80 gives 128.
        return (int)(((Uint8)b[at] << 24) | ((Uint8)b[at + 1] << 16) | ((Uint8)b[at + 2] << 8) | (Uint8)b[at + 3]);
    };
    w = be32(16);
    h = be32(20);
}

std::string desktop_value(const std::string& text, const std::string& key) {
    // The leading newline ties the key to the start of a line, so "Exec" doesn't match inside
    // "TryExec". A key on the very first line is not found.
    size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    // Steps over the newline, the key and the "=". If no newline follows the value, substr runs to
    // the end of the text.
    at += key.size() + 2;
    return text.substr(at, text.find('\n', at) - at);
}

TEST(Install, ListsExactlyTheExpectedFiles) {
    Installation inst;
    ASSERT_TRUE(inst.install()) << read_text_file(inst.dir.file("install.log"));
    std::vector<std::string> got = files_below(inst.usr());
    std::set<std::string> want = expected_files();
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), want);
    EXPECT_EQ(got.size(), want.size()) << "a file listed twice";
    // No writable folder or file of the run-time folder comes along.
    for (const std::string& f : got) {
        EXPECT_EQ(f.find("replays/"), std::string::npos) << f;
        EXPECT_EQ(f.find("high/"), std::string::npos) << f;
        EXPECT_EQ(f.find(".cfg"), std::string::npos) << f;
    }
    EXPECT_EQ(access(inst.game().c_str(), X_OK), 0);

    for (int size : {32, 48, 64, 128, 256}) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::string path = inst.usr() + "/share/icons/hicolor/" + name + "/apps/vexorb.png";
        int w, h;
        png_size(path, w, h);
        EXPECT_EQ(w, size) << name;
        EXPECT_EQ(h, size) << name;
        // Drawn at its own size: not the smaller picture's pixels doubled.
        SDL_Surface* icon = IMG_Load(path.c_str());
        ASSERT_NE(icon, nullptr) << name;
        int mixed_blocks = 0;
        for (int y = 0; y + 1 < icon->h; y += 2)
            for (int x = 0; x + 1 < icon->w; x += 2) {
                Uint32 p = get_pixel(icon, x, y);
                if (get_pixel(icon, x + 1, y) != p || get_pixel(icon, x, y + 1) != p ||
                    get_pixel(icon, x + 1, y + 1) != p)
                    mixed_blocks++;
            }
        EXPECT_GT(mixed_blocks, size * size / 40) << name;
        SDL_FreeSurface(icon);
    }
    // The menu entry starts the installed game and shows the installed icon.
    std::string entry = read_text_file(inst.usr() + "/share/applications/net.dudev.vexorb.desktop");
    EXPECT_TRUE(file_exists(inst.usr() + "/games/" + desktop_value(entry, "Exec")));
    EXPECT_EQ(desktop_value(entry, "Icon"), "vexorb");
    // The window's class is the one the entry names, so the desktop ties the
    // window to its entry.
    EXPECT_EQ(desktop_value(entry, "StartupWMClass"), WINDOW_CLASS);
}

// Flies level 1 of the default pack through the screens with the keys of the
// first demo, in the folder the game chose. The exit status tells how far it
// got: 0 at the level-completed screen.
int fly_demo_level(const std::string& installed_game) {
    // Must come first: the demo below is opened by a relative path, which counts from the folder
    // chosen here. Each failure returns its own number from 10 to 14, which reaches the test as
    // the child's exit status.
    if (!enter_run_folder(installed_game)) return 10;
    reset_globals();
    if (!font_load()) return 11;
    FILE* demo = replay_open_for_reading("demos/demo1.rpl");
    ReplayHeader header;
    if (demo == nullptr || !replay_read_header(demo, header)) return 12;
    SDL_Surface* view = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    Uint8 keys[KEY_COUNT] = {};
    // The level has to be flown with the ship the demo was recorded with, or the same keys would
    // not give the same flight.
    chosen_ship = header.ship;
    screen_state = STATE_LEVELINTRO;
    // Gets through the intro to the level, giving up after 200 cycles instead of hanging.
    for (int i = 0; i < 200 && screen_state != STATE_GAME; i++) {
        std::fill(keys, keys + KEY_COUNT, 0);
        // Fire is down on every second cycle from 42 on and up in between, so each press follows a
        // release.
        if (i > 40 && i % 2 == 0) keys[key_fire] = 1;
        screen_cycle_keys(view, 320, 240, keys);
    }
    // The demo's keys make sense only on the map it was recorded on, so another first level stops
    // the run here.
    if (screen_state != STATE_GAME || std::string(level_map_file[0]) != header.map_name) return 13;
    while (screen_state == STATE_GAME && replay_read_frame(demo, keys) != -1) screen_cycle_keys(view, 320, 240, keys);
    std::fclose(demo);
    // The demo may run out of frames while the level is still going; that ends in 14, not in
    // success.
    int status = screen_state == STATE_LEVELCOMPLETED ? 0 : 14;
    session_end();
    SDL_FreeSurface(view);
    font_free();
    return status;
}

TEST(Install, InstalledGameRunsInThePlayersFreshFolderAndRecordsThere) {
    Player player = find_player();
    if (player.name.empty()) GTEST_SKIP() << "running as root and there is no user 'nobody' to play as";
    Installation inst;
    ASSERT_TRUE(inst.install()) << read_text_file(inst.dir.file("install.log"));
    std::string home = inst.dir.file("home"), cwd = inst.dir.file("cwd");
    ASSERT_TRUE(make_player_folder(home, player));
    ASSERT_TRUE(make_player_folder(cwd, player));
    std::string before = tree_snapshot(inst.root());

    // The installed binary itself: first start, then quit by the signal.
    ChildRun run = run_as_player(player, cwd, home, inst.dir.file("game.err"), GAME_SETTLE_MS, exec_program(inst.game()));
    EXPECT_EQ(run.status, 0) << run.error_output;
    std::string user = home + "/.local/share/vexorb";
    // Full screen first; a 2x window for the dummy display's 1024x768.
    EXPECT_EQ(read_text_file(user + "/vexorb.cfg"), "113 97 111 112 32 13 282\n1 2\n");
    for (const char* folder : {"replays", "high", "maps", "graphics/", "sound/", "music/", "demos/"})
        EXPECT_TRUE(file_exists(user + "/" + folder)) << folder;
    EXPECT_TRUE(file_exists(user + "/maps/vexorb.lp"));

    // A level played through the screens is recorded in the player's folder.
    run = run_as_player(player, cwd, home, inst.dir.file("fly.err"), 0,
                        [&]() { return fly_demo_level(inst.game()); });
    EXPECT_EQ(run.status, 0) << run.error_output;
    int ship = -1, frames = 0;
    char map_name[REPLAY_MAP_NAME_SIZE] = {};
    EXPECT_EQ(read_replay_info((user + "/replays/replay000.rpl").c_str(), ship, frames, map_name), 2);
    std::string recorded = read_text_file(user + "/replays/replay000.rpl");
    std::string demo = read_text_file(inst.data() + "/demos/demo1.rpl");
    EXPECT_EQ(recorded, demo) << "the recording differs from the demo it was flown with";

    EXPECT_EQ(tree_snapshot(inst.root()), before) << "something was written into the installation";
    EXPECT_TRUE(folder_is_empty(cwd)) << "something was written into the working directory";
    if (player.switch_user) {
        struct stat st;
        ASSERT_EQ(stat((user + "/replays/replay000.rpl").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, player.uid);
    }
}

TEST(Install, RunFromAnEmptyFolderCreatesNothingAndSaysWhatIsMissing) {
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    std::string cwd = dir.file("cwd"), home = dir.file("home");
    // switch_user stays false, so the child keeps the test's own user. The folders are then
    // writable for it, and finding them empty isn't owed to a refused write.
    Player self;
    self.name = "self";
    ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    // Starts the built binary in its build folder, not an installed one, from a working directory
    // without data.
    ChildRun run = run_as_player(self, cwd, home, dir.file("err"), 0,
                                 exec_program(std::string(VEXORB_GAME_DIR) + "/vexorb"));
    EXPECT_EQ(run.status, 1);
    // The first newline must also be the last character, so all missing files have to fit on one
    // line.
    EXPECT_EQ(run.error_output.find('\n'), run.error_output.size() - 1) << "one line: " << run.error_output;
    for (const std::string& name : required_data_files())
        EXPECT_NE(run.error_output.find(name), std::string::npos) << run.error_output;
    EXPECT_NE(run.error_output.find("none is installed"), std::string::npos) << run.error_output;
    EXPECT_TRUE(folder_is_empty(cwd));
    EXPECT_TRUE(folder_is_empty(home));
}

TEST(Install, DamagedInstallationCreatesNoPlayerFolder) {
    Installation inst;
    ASSERT_TRUE(inst.install()) << read_text_file(inst.dir.file("install.log"));
    std::string home = inst.dir.file("home"), cwd = inst.dir.file("cwd");
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
    // The pack is still there but can't be read as one, so the game has to check content, not just
    // presence.
    write_text_file(inst.data() + "/maps/vexorb.lp", "not a pack");
    Player self;
    self.name = "self";
    ChildRun run = run_as_player(self, cwd, home, inst.dir.file("err"), 0, exec_program(inst.game()));
    EXPECT_EQ(run.status, 1);
    // The message must point to the damaged file in the installation by its path, not just by its
    // name.
    EXPECT_NE(run.error_output.find("/share/games/vexorb/maps/vexorb.lp"), std::string::npos) << run.error_output;
    // The data has to be checked before the player's folder is made; the other order would leave
    // .local behind in the home folder.
    EXPECT_TRUE(folder_is_empty(home));
    EXPECT_TRUE(folder_is_empty(cwd));
}

// Started inside the installed data, which it cannot write, the game runs in
// the player's folder instead and writes nothing where it was started.
TEST(Install, StartedInTheReadOnlyDataTheGameRunsInThePlayersFolder) {
    Player player = find_player();
    if (player.name.empty()) GTEST_SKIP() << "running as root and there is no user 'nobody' to play as";
    Installation inst;
    ASSERT_TRUE(inst.install()) << read_text_file(inst.dir.file("install.log"));
    std::string home = inst.dir.file("home");
    ASSERT_TRUE(make_player_folder(home, player));
    chmod(inst.data().c_str(), 0555);  // as a package leaves it, for a player who is not root
    std::string before = tree_snapshot(inst.root());
    ChildRun run =
        run_as_player(player, inst.data(), home, inst.dir.file("game.err"), GAME_SETTLE_MS, exec_program(inst.game()));
    chmod(inst.data().c_str(), 0755);
    EXPECT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(run.error_output.find("cannot save"), std::string::npos) << run.error_output;
    EXPECT_TRUE(file_exists(home + "/.local/share/vexorb/vexorb.cfg"));
    EXPECT_EQ(tree_snapshot(inst.root()), before) << "something was written into the installation";
}

// The installed replay tool, given no --game, plays the player's replay in
// the player's folder, as a player would run it there.
TEST(Install, InstalledReplayToolVerifiesThePlayersReplayWithoutFlags) {
    Player player = find_player();
    if (player.name.empty()) GTEST_SKIP() << "running as root and there is no user 'nobody' to play as";
    Installation inst;
    ASSERT_TRUE(inst.install()) << read_text_file(inst.dir.file("install.log"));
    std::string home = inst.dir.file("home"), cwd = inst.dir.file("cwd");
    ASSERT_TRUE(make_player_folder(home, player));
    ASSERT_TRUE(make_player_folder(cwd, player));
    ChildRun run =
        run_as_player(player, cwd, home, inst.dir.file("game.err"), GAME_SETTLE_MS, exec_program(inst.game()));
    ASSERT_EQ(run.status, 0) << run.error_output;
    std::string user = home + "/.local/share/vexorb";
    // A replay of the player's own: the first demo, as if flown and renamed.
    write_text_file(user + "/replays/mine.rpl", read_text_file(inst.data() + "/demos/demo1.rpl"));
    ASSERT_EQ(chown((user + "/replays/mine.rpl").c_str(), player.uid, player.gid), 0);
    std::string tool = inst.usr() + "/games/vexorb-replay";
    run = run_as_player(player, user, home, inst.dir.file("verify.err"), 0, [&]() {
        execl(tool.c_str(), tool.c_str(), "verify", "replays/mine.rpl", (char*)nullptr);
        return 97;
    });
    EXPECT_EQ(run.status, 0) << run.error_output;
    // Damaged, it is refused with a line: the tool really played it.
    std::string bytes = read_text_file(user + "/replays/mine.rpl");
    write_text_file(user + "/replays/mine.rpl", bytes.substr(0, bytes.size() / 2));
    run = run_as_player(player, user, home, inst.dir.file("verify2.err"), 0, [&]() {
        execl(tool.c_str(), tool.c_str(), "verify", "replays/mine.rpl", (char*)nullptr);
        return 97;
    });
    EXPECT_EQ(run.status, 1) << run.error_output;
}

// The installed level tool works with the installed game's own terrain and
// collision sheet when given none: a shipped level source compiles to the
// very map the installation holds.
TEST(Install, InstalledMapToolBuildsWithTheInstalledTerrainAndMask) {
    Installation inst;
    ASSERT_TRUE(inst.install()) << read_text_file(inst.dir.file("install.log"));
    std::string tool = inst.usr() + "/games/vexorb-map";
    std::string out = inst.dir.file("first-light.map");
    std::string cmd = "'" + tool + "' build '" + source_dir + "/data/maps/first-light.lvl' '" + out + "' 2> '" +
                      inst.dir.file("map.err") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << read_text_file(inst.dir.file("map.err"));
    EXPECT_EQ(read_text_file(out), read_text_file(inst.data() + "/maps/first-light.map"));
    // The build-tree tool has no installation beside it and asks for them.
    cmd = "'" VEXORB_TOOLS_DIR "/vexorb-map' build '" + source_dir + "/data/maps/first-light.lvl' '" + out +
          "2' 2> '" + inst.dir.file("map2.err") + "'";
    int raw = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(read_text_file(inst.dir.file("map2.err")).find("--terrain"), std::string::npos);
}

}  // namespace
