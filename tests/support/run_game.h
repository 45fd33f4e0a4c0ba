// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test, or the built game, as a separate process, and
// collects how it ended and what it wrote to stderr.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

struct ChildRun {
    int status = -1;  // the exit status, 128 + the signal when killed
    std::string error_output;
};
using GameRun = ChildRun;

// Runs body in a child process with standard error going to err_path;
// body's result is the exit status (an exec inside it replaces the child).
// When run_ms > 0 and the child still runs after run_ms, it is ended with
// SIGTERM (SDL turns the signal into a quit); 0 waits for it to end by itself.
inline ChildRun run_child(const std::string& err_path, int run_ms, const std::function<int()>& body) {
    ChildRun result;
    pid_t pid = fork();
    if (pid == 0) {
        if (freopen(err_path.c_str(), "w", stderr) == nullptr) _exit(98);
        _exit(body());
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
    result.error_output = read_text_file(err_path);
    return result;
}

// Starts VEXORB_GAME_DIR/vexorb in dir, headless; args follow the program
// name.
inline GameRun run_built_game(const std::string& dir, int run_ms, const std::vector<std::string>& args = {}) {
    return run_child(dir + "/stderr.txt", run_ms, [&dir, &args]() {
        if (chdir(dir.c_str()) != 0) return 99;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string exe = std::string(VEXORB_GAME_DIR) + "/vexorb";
        std::vector<char*> argv = {(char*)"vexorb"};
        for (const std::string& a : args) argv.push_back((char*)a.c_str());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        return 97;
    });
}
