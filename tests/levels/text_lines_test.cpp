// SPDX-License-Identifier: GPL-3.0-or-later
// Both level source readers take their lines from text_lines: the line
// numbers in their messages and what counts as an empty line come from it.
#include <gtest/gtest.h>

#include <string>

#include "levels/diagnostic.h"

namespace {

// "number:text" for every line, separated by '|'.
std::string shown(const std::string& text) {
    std::string out;
    for (const TextLine& l : text_lines(text))
        out += (out.empty() ? "" : "|") + std::to_string(l.number) + ":" + l.text;
    return out;
}

TEST(TextLines, SplitsNumbersAndTrimsTheEndsOfLines) {
    struct Case {
        const char* text;
        const char* lines;
    } cases[] = {
        {"", ""},
        {"a", "1:a"},
        {"a\n", "1:a"},
        {"a\n\n", "1:a|2:"},
        {"\na", "1:|2:a"},
        {"a \t\r\nb\r\n", "1:a|2:b"},
        {"  a b  \n\t\n c", "1:  a b|2:|3: c"},
        {"a\r\rb\n", "1:a\r\rb"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.text), c.lines) << "text '" << c.text << "'";
}

}  // namespace
