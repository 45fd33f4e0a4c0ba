#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/temp_dir.h"

namespace {

// Copies the built run-time folder's data (not its replays or best times)
// into a fresh folder, the way a player's copy of the game looks.
void lay_out_game(const TempDir& dir) {
    std::string game = VEXORB_GAME_DIR;
    std::string cmd = "cp -r '" + game + "/graphics' '" + game + "/sound' '" + game + "/maps' '" +
                      game + "/demos' '" + dir.path() + "/'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

struct RunResult {
    int status = -1;
    std::string error_output;
};

// Starts the real game in dir, headless, and ends it with SIGTERM after
// run_ms (SDL turns the signal into a quit); 0 lets it end by itself.
RunResult run_game(const TempDir& dir, int run_ms) {
    RunResult result;
    std::string err = dir.file("stderr.txt");
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(99);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (freopen(err.c_str(), "w", stderr) == nullptr) _exit(98);
        std::string exe = std::string(VEXORB_GAME_DIR) + "/vexorb";
        execl(exe.c_str(), "vexorb", (char*)nullptr);
        _exit(97);
    }
    if (run_ms > 0) {
        usleep(run_ms * 1000);
        kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.error_output = read_text_file(err);
    return result;
}

TEST(EndToEndTest, StartsHeadlessQuitsOnSignalAndWritesTheConfiguration) {
    TempDir dir;
    lay_out_game(dir);
    RunResult run = run_game(dir, 1200);
    EXPECT_EQ(run.status, 0) << run.error_output;
    EXPECT_EQ(read_text_file(dir.file("vexorb.cfg")), "113 97 111 112 32 13 282\n1 1\n");
    // The folders for recordings are made at start-up.
    EXPECT_TRUE(file_exists(dir.file("replays")));
    EXPECT_TRUE(file_exists(dir.file("high")));
    EXPECT_FALSE(file_exists(dir.file("decoding.tmp")));
}

TEST(EndToEndTest, MissingFontFailsWithAMessage) {
    TempDir dir;
    lay_out_game(dir);
    ASSERT_EQ(std::remove(dir.file("graphics/font3.pcx").c_str()), 0);
    RunResult run = run_game(dir, 0);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.error_output.find("font3.pcx"), std::string::npos) << run.error_output;
}

TEST(EndToEndTest, UnreadablePackFailsWithAMessage) {
    TempDir dir;
    lay_out_game(dir);
    ASSERT_EQ(std::remove(dir.file("maps/vexorb.lp").c_str()), 0);
    RunResult run = run_game(dir, 0);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.error_output.find("vexorb.lp"), std::string::npos) << run.error_output;
}

TEST(EndToEndTest, DamagedConfigurationIsRewrittenWithDefaults) {
    TempDir dir;
    lay_out_game(dir);
    write_text_file(dir.file("vexorb.cfg"), "113 97 111 112 32 13 999\n0 2\n");
    RunResult run = run_game(dir, 1200);
    EXPECT_EQ(run.status, 0) << run.error_output;
    // The full-screen flag read before the damage was found stays.
    EXPECT_EQ(read_text_file(dir.file("vexorb.cfg")), "113 97 111 112 32 13 282\n0 1\n");
}

}  // namespace
