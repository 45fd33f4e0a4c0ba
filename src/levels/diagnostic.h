// SPDX-License-Identifier: GPL-3.0-or-later
// One message about a file people edit: where (file, line, column) and what.
// Line and column count from 1; 0 means "the whole file" or "the whole line".
#pragma once

#include <string>
#include <vector>

struct Diagnostic {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    // A fault at a map cell: its column and row counted from the map file's
    // first row (the sky rows above it are -8 .. -1). The level compiler
    // turns it into the line and column of the source picture.
    bool at_cell = false;
    int cell_column = 0;
    int cell_row = 0;
    // A warning's kind, the word a level source marks it intended with
    // (levels/warning_marks.h); empty for a fault.
    std::string kind{};
};

// "file:line:column: message", leaving out the parts that are 0.
std::string diagnostic_text(const Diagnostic& d);

// The whole of a file people edit. On failure error names the file and why
// it cannot be read.
bool source_file_read(const std::string& path, std::string& text, Diagnostic& error);

// One line of a text, numbered from 1, without its line end and without the
// spaces, tabs and carriage return at its end.
struct TextLine {
    int number;
    std::string text;
};

// Every line of a text; a line end at the very end starts no further line.
std::vector<TextLine> text_lines(const std::string& text);

// The line and column of a byte offset in a text.
void text_position(const std::string& text, size_t offset, int& line, int& column);
