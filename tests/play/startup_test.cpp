// The game refuses to start without both tile sheets, since no level could
// be built: one clear line on stderr and a failing exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "play/play_fixture.h"

using namespace play_fixture;

namespace {

struct Outcome {
    int status = -1;
    std::string error_output;
};

// Runs the built game in dir, headless; stops it with SIGTERM after run_ms
// if it is still running.
Outcome run_game_in(const std::string& dir, int run_ms) {
    Outcome out;
    std::string err = dir + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(99);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (freopen(err.c_str(), "w", stderr) == nullptr) _exit(98);
        std::string exe = std::string(VEXORB_GAME_DIR) + "/vexorb";
        execl(exe.c_str(), "vexorb", (char*)nullptr);
        _exit(97);
    }
    int status = 0;
    for (int waited = 0; waited < run_ms; waited += 20) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            out.error_output = read_text_file(err);
            return out;
        }
        usleep(20000);
    }
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    out.error_output = read_text_file(err);
    return out;
}

// A game folder with the built font and packs and the test's own sheets.
void lay_out(World& world) {
    std::string game = VEXORB_GAME_DIR;
    std::string cmd = "cp '" + game + "/graphics/font3.pcx' '" + world.graphics() + "' && cp -r '" + game +
                      "/maps/.' '" + world.maps() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace

TEST(StartupTest, EachMissingTileSheetStopsTheGameWithItsName) {
    for (const char* sheet : {"tiles.pcx", "tiles-mask.pcx"}) {
        World world;
        lay_out(world);
        ASSERT_EQ(std::remove(world.dir.file(std::string("graphics/") + sheet).c_str()), 0);
        Outcome run = run_game_in(world.dir.path(), 10000);
        EXPECT_EQ(run.status, 1) << sheet;
        EXPECT_EQ(run.error_output, std::string("vexorb: cannot load graphics/") + sheet + "\n");
    }
}

TEST(StartupTest, BothSheetsLetTheGameRun) {
    World world;
    lay_out(world);
    Outcome run = run_game_in(world.dir.path(), 1500);
    EXPECT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(run.error_output.find("tiles"), std::string::npos) << run.error_output;
}
