// SPDX-License-Identifier: GPL-3.0-or-later
// The five pages of the instructions screen.
#pragma once

constexpr int INSTRUCTION_PAGES = 5;
constexpr int INSTRUCTION_X = 16;
constexpr int INSTRUCTION_LINE_MAX = 48;  // what fits from x = 16

struct PageLine {
    int y;
    const char* text;
};

struct InstructionPage {
    const PageLine* lines;
    int count;
};

extern const InstructionPage instruction_pages[INSTRUCTION_PAGES];
