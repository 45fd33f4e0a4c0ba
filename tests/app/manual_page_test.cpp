// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page and the fixed texts against the game itself: vexorb(6)
// names every option the parser knows and every chord the README lists, and
// one version number, the project's, stands everywhere it is shown.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_arguments.h"
#include "screens/instructions_text.h"
#include "shell/video.h"
#include "support/temp_dir.h"
#include "util/command_line.h"

namespace {

// The page's text as a reader sees it: font changes, quotes and the
// escaped minus signs taken out, the macros' words kept.
std::string plain_page(const std::string& roff) {
    std::string text = std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(^\.(B|I|BR|RB|IR|RI|BI|IB) )", std::regex::multiline), "");
    text = std::regex_replace(text, std::regex("\""), "");
    return text;
}

std::string page(const char* name) {
    return plain_page(read_text_file(std::string(VEXORB_GAME_DIR) + "/../desktop/man/" + name));
}

// The first column of the README's chord table ("Alt+1 .. Alt+4" gives both).
std::vector<std::string> readme_chords() {
    std::istringstream readme(read_text_file(VEXORB_SOURCE_DIR "/README.md"));
    std::vector<std::string> chords;
    std::string line;
    bool in_table = false;
    while (std::getline(readme, line)) {
        if (line.rfind("| chord |", 0) == 0) {
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        if (line.empty() || line[0] != '|') break;
        std::string cell = line.substr(2, line.find(" |", 2) - 2);
        if (cell.find("---") != std::string::npos) continue;
        std::istringstream words(cell);
        for (std::string w; words >> w;)
            if (w != "..") chords.push_back(w);
    }
    return chords;
}

TEST(ManualPage, NamesEveryOptionOfTheParserAndEveryChordOfTheReadme) {
    std::string man = page("vexorb.6");
    ASSERT_FALSE(man.empty());
    for (const std::string& option : game_option_words())
        EXPECT_TRUE(std::regex_search(man, std::regex("(^|[^-\\w])" + option + "\\b")))
            << option << " is missing from vexorb(6)";
    std::vector<std::string> chords = readme_chords();
    ASSERT_GE(chords.size(), 7u);  // the table was found
    for (const std::string& chord : chords) EXPECT_NE(man.find(chord), std::string::npos) << chord;
    // What the page says of the files and the rest of the interface.
    for (const char* thing : {"VEXORB_THROUGH_SDL", "XDG_DATA_HOME", "options.cfg", "replayNNN.rpl",
                              "screenshots/", "GAMEPAD", "EXIT STATUS", "Tab"})
        EXPECT_NE(man.find(thing), std::string::npos) << thing;
}

TEST(ManualPage, EveryPageAndTheMetainfoCarryTheProjectVersion) {
    for (const char* name : {"vexorb.6", "vexorb-map.6", "vexorb-pack.6", "vexorb-replay.6"}) {
        std::string text = read_text_file(std::string(VEXORB_GAME_DIR) + "/../desktop/man/" + name);
        EXPECT_NE(text.find(std::string("\"Vexorb 2 ") + VEXORB_VERSION + "\""), std::string::npos) << name;
        EXPECT_EQ(text.find('@'), std::string::npos) << name << ": a placeholder was left";
    }
    std::string metainfo =
        read_text_file(std::string(VEXORB_GAME_DIR) + "/../desktop/net.dudev.vexorb.metainfo.xml");
    EXPECT_NE(metainfo.find(std::string("<release version=\"") + VEXORB_VERSION + "\""), std::string::npos);
    EXPECT_EQ(std::string(game_version()), VEXORB_VERSION);
}

// The package's version is the changelog's top entry: "vexorb (1.5) ..." or
// with a Debian revision, "vexorb (1.5-1) ...".
TEST(ManualPage, TheChangelogTopEntryIsTheProjectVersion) {
    std::string changelog = read_text_file(VEXORB_SOURCE_DIR "/debian/changelog");
    std::smatch top;
    ASSERT_TRUE(std::regex_search(changelog, top, std::regex(R"(^vexorb \(([^)-]+)(-[^)]*)?\) )")));
    EXPECT_EQ(top.position(0), 0);
    EXPECT_EQ(top[1].str(), VEXORB_VERSION);
}

// The caption and the instructions' title line are fixed texts of the game
// that show the version; they read so while the version is 1.5.
TEST(ManualPage, CaptionAndInstructionsTitleAreTheGamesFixedTexts) {
    EXPECT_STREQ(window_caption(), "Dudev Vexorb 2 v1.5");
    EXPECT_STREQ(instruction_pages[0].lines[0].text, "              ZIRUV VEXORB 2 V1.5");
    EXPECT_EQ(instruction_pages[0].lines[0].y, 10);
}

}  // namespace
