// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

namespace {
// Turns a CommandLine description into getopt_long's tables, runs the parse and acts on each
// result. command_line_read stores option values through the pointers in the description and
// gathers the other words in plain; command_line_expect can then check how many there are.
// Failures in both go through command_line_error, whose 2 is handed back as the exit status.
constexpr int HELP = 1000;
constexpr int VERSION = 1001;
// Codes from 2000 up cannot collide with a letter's character code, HELP or VERSION: an option
// without a letter at index 3 comes back as 2003.
constexpr int FIRST_LONG_ONLY = 2000;
}  // namespace

const char* game_version() { return VEXORB_VERSION; }

int command_line_error(const CommandLine& line, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", line.program, message.c_str());
    std::fputs(line.usage, stderr);
    return 2;
}

int command_line_expect(const CommandLine& line, const std::vector<std::string>& plain, size_t min,
                        size_t max, const char* missing) {
    // plain[max] is the first word too many: with max 1 and two words, plain[1] is named.
    if (plain.size() > max) return command_line_error(line, "unexpected argument '" + plain[max] + "'");
    if (plain.size() < min) return command_line_error(line, std::string("missing ") + missing);
    return COMMAND_GO_ON;
}

int command_line_read(const CommandLine& line, int argc, char** argv, std::vector<std::string>& plain) {
    // '+' would stop at the first plain word; the default permutes, so an
    // option may follow the files. The leading ':' tells a missing value
    // from an unknown option.
    std::string letters = ":h";
    std::vector<option> longs;
    for (size_t i = 0; i < line.options.size(); i++) {
        const CommandOption& o = line.options[i];
        int val = o.letter != 0 ? o.letter : FIRST_LONG_ONLY + (int)i;
        longs.push_back({o.name, o.value != nullptr ? required_argument : no_argument, nullptr, val});
        if (o.letter != 0) {
            letters += o.letter;
            if (o.value != nullptr) letters += ':';
        }
    }
    longs.push_back({"help", no_argument, nullptr, HELP});
    longs.push_back({"version", no_argument, nullptr, VERSION});
    // getopt_long finds the end of the table by this all-zero entry.
    longs.push_back({nullptr, 0, nullptr, 0});

    // Keeps getopt from printing its own messages, since errors are reported below.
    opterr = 0;
    optind = 0;  // a full restart of getopt, so a second reading starts afresh
    for (;;) {
        int index = -1;
        int c = getopt_long(argc, argv, letters.c_str(), longs.data(), &index);
        if (c == -1) break;
        // The word getopt stopped at, as the user typed it.
        std::string word = optind - 1 < argc && optind >= 1 ? argv[optind - 1] : "";
        if (c == '?') {
            // Short options may be bundled, as in -ab, so the letter at fault comes from optopt.
            if (optopt != 0 && (word.size() < 2 || word[1] != '-')) word = std::string("-") + (char)optopt;
            // For a known long option given an unwanted value, optopt holds its code: --help=1 is
            // reported as '--help'. An unknown long option leaves optopt 0.
            if (optopt != 0 && word.compare(0, 2, "--") == 0 && word.find('=') != std::string::npos)
                return command_line_error(line,
                                          "option '" + word.substr(0, word.find('=')) + "' takes no value");
            return command_line_error(line, "unknown option '" + word + "'");
        }
        if (c == ':') {
            if (word.compare(0, 2, "--") != 0) word = std::string("-") + (char)optopt;
            return command_line_error(line, "option '" + word + "' needs a value");
        }
        if (c == 'h' || c == HELP) {
            std::fputs(line.usage, stdout);
            std::fputs(line.about, stdout);
            return 0;
        }
        if (c == VERSION) {
            if (line.version_text.empty())
                std::printf("%s %s\n", line.program, game_version());
            else
                std::fputs(line.version_text.c_str(), stdout);
            return 0;
        }
        for (size_t i = 0; i < line.options.size(); i++) {
            const CommandOption& o = line.options[i];
            // Must match the code computed when the table was built.
            if (c != (o.letter != 0 ? o.letter : FIRST_LONG_ONLY + (int)i)) continue;
            // A repeated option overwrites its earlier value, so the last one wins.
            if (o.value != nullptr) *o.value = optarg;
            if (o.given != nullptr) *o.given = true;
        }
    }
    // By now getopt_long has moved the plain words behind the options.
    for (int i = optind; i < argc; i++) plain.push_back(argv[i]);
    return COMMAND_GO_ON;
}
