// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line: what each word sets, and the one line naming a
// bad word before the usage, with status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_arguments.h"
#include "support/temp_dir.h"
#include "util/command_line.h"

namespace {

// Runs the game's command-line reader inside the test process and checks its status, the settings
// it fills in and the text it prints. Tests pass only the words after the program name to
// read_line, which captures both output streams around the call and hands everything back in one
// Outcome. The table tests add the words to their failure messages, so a failing row can be told
// from its neighbours. The last test passes the settings on to game_arguments_apply_display.
struct Outcome {
    int status;
    GameArguments args;
    std::string out, err;
};

// Takes the words by value because it puts the program name in front and hands out writable
// pointers into the strings. The vector must not grow once argv is filled, or those pointers would
// dangle.
Outcome read_line(std::vector<std::string> words) {
    words.insert(words.begin(), "vexorb");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    // The closing null follows the convention of main's argv; the count passed below comes from
    // words and leaves it out.
    argv.push_back(nullptr);
    Outcome o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.status = game_arguments_read((int)words.size(), argv.data(), o.args);
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// The empty row pins the defaults; a scale of 0 means that no size was given.
TEST(GameArguments, GoodLinesSetTheRunAndNothingElse) {
    struct Case {
        std::vector<std::string> words;
        bool window, fullscreen;
        int scale;
        std::string pack;
    } cases[] = {
        {{}, false, false, 0, ""},
        {{"--window", "--scale", "3"}, true, false, 3, ""},
        {{"-f", "-s2"}, false, true, 2, ""},
        {{"--scale=4", "--pack", "training.lp"}, false, false, 4, "training.lp"},
        {{"-p", "levels.lp", "--"}, false, false, 0, "levels.lp"},
        {{"--win"}, true, false, 0, ""},  // a long option may be shortened while it is unique
    };
    for (const Case& c : cases) {
        Outcome o = read_line(c.words);
        std::string line = ::testing::PrintToString(c.words);
        EXPECT_EQ(o.status, COMMAND_GO_ON) << line << o.err;
        EXPECT_EQ(o.args.window, c.window) << line;
        EXPECT_EQ(o.args.fullscreen, c.fullscreen) << line;
        EXPECT_EQ(o.args.scale, c.scale) << line;
        EXPECT_EQ(o.args.pack, c.pack) << line;
        // Joining the streams checks in one go that both stayed silent.
        EXPECT_EQ(o.out + o.err, "") << line;
    }
}

// The scale rows sit around the accepted values: 4 passes in the table above, while 0 and 5 are
// refused here.
TEST(GameArguments, BadWordsAreNamedBeforeTheUsageWithStatusTwo) {
    struct Case {
        std::vector<std::string> words;
        std::string named;
    } cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"-x"}, "'-x'"},
        {{"--scale"}, "'--scale' needs a value"},
        {{"-w", "-s"}, "'-s' needs a value"},
        {{"--scale", "0"}, "'0'"},
        {{"--scale", "5"}, "'5'"},
        {{"--scale", "+2"}, "'+2'"},
        {{"--scale", "two"}, "'two'"},
        {{"--window=1"}, "'--window' takes no value"},
        {{"--window", "--fullscreen"}, "exclude"},
        {{"--pack", "../secret.lp"}, "'../secret.lp'"},
        {{"--pack", "vexorb"}, "'vexorb'"},
        {{"start"}, "'start'"},
        {{"--", "--help"}, "'--help'"},  // after "--" nothing is an option
    };
    for (const Case& c : cases) {
        Outcome o = read_line(c.words);
        std::string line = ::testing::PrintToString(c.words);
        EXPECT_EQ(o.status, 2) << line;
        EXPECT_EQ(o.out, "") << line;
        size_t end = o.err.find('\n');
        // Without a newline, end + 1 would wrap round to 0 and the usage check would compare the
        // whole text.
        ASSERT_NE(end, std::string::npos) << line;
        std::string first = o.err.substr(0, end);
        EXPECT_EQ(first.compare(0, 8, "vexorb: "), 0) << first;
        EXPECT_NE(first.find(c.named), std::string::npos) << first;
        // Equality, not a search: nothing may stand between the first line and the usage, or after
        // it.
        EXPECT_EQ(o.err.substr(end + 1), GAME_USAGE) << line;
    }
}

TEST(GameArguments, HelpAndVersionPrintOnStdoutAndEnd) {
    for (const char* help : {"--help", "-h"}) {
        // The bad word comes after the help option, so status 0 and an empty stderr show that
        // reading stopped before it.
        Outcome o = read_line({"--window", help, "--bogus"});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out.compare(0, std::string(GAME_USAGE).size(), GAME_USAGE), 0) << o.out;
        EXPECT_NE(o.out.find("--pack NAME.lp"), std::string::npos);
        EXPECT_EQ(o.err, "");
    }
    Outcome o = read_line({"--version"});
    EXPECT_EQ(o.status, 0);
    // The length is 7 for "vexorb ", then the version, then 1 for the newline: 11 characters for
    // "1.5".
    EXPECT_EQ(o.out.compare(0, 7 + std::string(game_version()).size() + 1,
                            std::string("vexorb ") + game_version() + "\n"),
              0)
        << o.out;
    EXPECT_NE(o.out.find("SDL 1.2."), std::string::npos) << o.out;
}

TEST(GameArguments, WindowOptionsChangeTheDisplayOfTheRunOnly) {
    struct Case {
        std::vector<std::string> words;
        bool want_fullscreen;
        int want_scale;
    } cases[] = {
        {{}, true, 2},
        {{"--window"}, false, 2},
        {{"--scale", "3"}, false, 3},  // a size is a window's
        {{"--fullscreen", "--scale", "3"}, true, 3},
    };
    for (const Case& c : cases) {
        Outcome o = read_line(c.words);
        // Starting from true and 2, unlike the parser's defaults of false and 0, lets the empty
        // row show that absent options leave the display alone.
        bool fullscreen_flag = true;
        int scale = 2;
        game_arguments_apply_display(o.args, fullscreen_flag, scale);
        EXPECT_EQ(fullscreen_flag, c.want_fullscreen) << ::testing::PrintToString(c.words);
        EXPECT_EQ(scale, c.want_scale) << ::testing::PrintToString(c.words);
    }
}

}  // namespace
