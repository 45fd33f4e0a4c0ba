// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line. With no arguments the game starts as configured;
// the display options hold for this run only.
#pragma once

#include <string>
#include <vector>

struct GameArguments {
    bool window = false;
    bool fullscreen = false;
    int scale = 0;     // 1..4; 0 when not given
    std::string pack;  // a bare pack name of maps/; empty when not given
};

// The usage lines, as --help and every error print them.
extern const char* const GAME_USAGE;

// Reads argv into out: 0 after --help or --version (printed on stdout), 2
// after one line naming the bad word and the usage on stderr, otherwise
// COMMAND_GO_ON (util/command_line.h).
int game_arguments_read(int argc, char** argv, GameArguments& out);

// Every word of an option the game knows, long and short ("--window",
// "-w", ..., "--help", "--version"): the manual page must name them all.
std::vector<std::string> game_option_words();

// After the game folder has been entered: the pack asked for must be one
// of maps/. False after the error line and the usage.
bool game_arguments_pack_found(const GameArguments& args);

// The display of this run: the configured one changed by the options.
// --scale alone means a window of that size.
void game_arguments_apply_display(const GameArguments& args, bool& fullscreen_flag, int& scale);
