// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built game as a separate process in a folder, headless, and
// collects how it ended and what it wrote to stderr.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

struct GameRun {
    int status = -1;  // the exit status, 128 + the signal when killed
    std::string error_output;
};

// Starts VEXORB_GAME_DIR/vexorb in dir. When run_ms > 0 and the game is
// still running after run_ms, it is ended with SIGTERM (SDL turns the signal
// into a quit); 0 waits for it to end by itself. args follow the program name.
inline GameRun run_built_game(const std::string& dir, int run_ms, const std::vector<std::string>& args = {}) {
    GameRun result;
    std::string err = dir + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(99);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (freopen(err.c_str(), "w", stderr) == nullptr) _exit(98);
        std::string exe = std::string(VEXORB_GAME_DIR) + "/vexorb";
        std::vector<char*> argv = {(char*)"vexorb"};
        for (const std::string& a : args) argv.push_back((char*)a.c_str());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(97);
    }
    int status = 0;
    bool ended = false;
    for (int waited = 0; run_ms > 0 && waited < run_ms; waited += 20) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        usleep(20000);
    }
    if (!ended) {
        if (run_ms > 0) kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.error_output = read_text_file(err);
    return result;
}
