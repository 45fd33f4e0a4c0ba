// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the game and of every tool, read one way: getopt_long,
// options anywhere among the other words, "--" ends the options (a file may
// then be called --help), --help and --version everywhere, and a wrong word
// named in one line before the usage, with status 2.
#pragma once

#include <string>
#include <vector>

struct CommandOption {
    const char* name;    // the long form, without "--"
    char letter;         // the short form, 0 for none
    std::string* value;  // where its value goes; null: it takes none
    bool* given;         // set to true when it is given; may be null
};

struct CommandLine {
    const char* program;  // as it names itself in messages
    const char* usage;    // the usage lines, each ending in a line feed
    const char* about;    // what it does, shown after the usage by --help
    std::vector<CommandOption> options;
    // What --version prints; empty: "PROGRAM VERSION".
    std::string version_text;
};

// Status that means "go on": the caller runs its command.
constexpr int COMMAND_GO_ON = -1;

// Reads argv[1..argc-1]; the words that are no options go to plain, in
// order. --help (or -h) prints the usage and the about text on stdout,
// --version the version: both return 0. An unknown option, a missing value
// or a value given to an option that takes none: one line and the usage on
// stderr, 2. Otherwise COMMAND_GO_ON.
int command_line_read(const CommandLine& line, int argc, char** argv, std::vector<std::string>& plain);

// COMMAND_GO_ON when plain holds min to max words; otherwise the error
// naming the first word too many, or saying what is missing.
int command_line_expect(const CommandLine& line, const std::vector<std::string>& plain, size_t min,
                        size_t max, const char* missing);

// "PROGRAM: MESSAGE" and the usage on stderr; returns 2.
int command_line_error(const CommandLine& line, const std::string& message);

// The game's version, from the build's project version.
const char* game_version();
