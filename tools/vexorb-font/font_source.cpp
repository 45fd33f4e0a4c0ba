// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_source.h"
#include "util/decimal_word.h"
#include "util/regular_file.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Turns the font's text source into row colours and pixel bits, reading it line by line. The
// reader is in one of two states: between blocks a line is a keyword or a comment, and inside a
// glyph block it is a pixel row until GLYPH_ROWS rows have been read. The first fault ends the
// reading with its line number, and the font may then be partly filled. Success means that every
// code from FIRST_CODE to LAST_CODE was drawn exactly once.
bool parse_int(const std::string& word, int low, int high, int& out) {
    return decimal_word(word, low, high, out, DecimalSign::NONE);
}

// std::getline removes only the '\n', so a file with CRLF line ends would otherwise give pixel
// rows one character too long.
std::string strip_line_end(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

bool font_source_read(const std::string& path, FontSource& font, std::string& error) {
    std::string whole;
    if (!read_regular_file(path, whole)) {
        error = path + ": cannot be opened: " + file_error_text(errno);
        return false;
    }
    std::istringstream in(whole);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    // Rows without a shade line stay white. Clearing bits and defined as well lets a used
    // FontSource be passed in again without false "drawn twice" faults.
    for (auto& row : font.shade) row = {255, 255, 255};
    font.bits = {};
    font.defined = {};

    // Returns false every time, so a caller can set the error and leave with one return statement.
    auto fail = [&](int line, const std::string& what) {
        error = path + ":" + std::to_string(line) + ": " + what;
        return false;
    };

    std::string line;
    int number = 0;
    int code = -1;         // glyph being read, -1 between blocks
    int rows_read = 0;
    int block_line = 0;    // where the glyph being read began
    while (std::getline(in, line)) {
        number++;
        line = strip_line_end(line);
        // This test comes before the keyword parsing, so blank lines and ';' comments are not
        // skipped within a block but rejected as malformed rows.
        if (code >= 0) {
            // Inside a block every line is a pixel row.
            if ((int)line.size() != GLYPH_COLUMNS)
                return fail(number, "glyph " + std::to_string(code) + " row must be " +
                                        std::to_string(GLYPH_COLUMNS) + " characters of '.' and '#'");
            unsigned bits = 0;
            for (int c = 0; c < GLYPH_COLUMNS; c++) {
                // The leftmost character is bit 0: "#..#." sets bits 0 and 3, giving 9.
                if (line[c] == '#') bits |= 1u << c;
                else if (line[c] != '.')
                    return fail(number, std::string("unexpected character '") + line[c] +
                                            "' in glyph " + std::to_string(code) + " (use '.' or '#')");
            }
            font.bits[code][rows_read++] = bits;
            // The last row closes the block by itself; there is no end keyword, and the next line
            // is read as a keyword again.
            if (rows_read == GLYPH_ROWS) code = -1;
            continue;
        }
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == ';') continue;
        if (keyword == "glyph") {
            std::string word;
            words >> word;
            int c;
            if (!parse_int(word, FIRST_CODE, LAST_CODE, c))
                return fail(number, "glyph code must be a decimal number from " +
                                        std::to_string(FIRST_CODE) + " to " + std::to_string(LAST_CODE));
            // The range check above keeps c within the 128 entries of the array.
            if (font.defined[c]) return fail(number, "glyph " + word + " is drawn twice");
            font.defined[c] = true;
            code = c;
            rows_read = 0;
            block_line = number;
        } else if (keyword == "shade") {
            std::string w[4];
            words >> w[0] >> w[1] >> w[2] >> w[3];
            int row, r, g, b;
            if (!parse_int(w[0], 0, GLYPH_ROWS - 1, row) || !parse_int(w[1], 0, 255, r) ||
                !parse_int(w[2], 0, 255, g) || !parse_int(w[3], 0, 255, b))
                return fail(number, "shade needs a row 0..6 and red, green, blue 0..255");
            // Black is the sheet's transparency: a black row would vanish.
            if (r == 0 && g == 0 && b == 0) return fail(number, "shade of a glyph row cannot be black");
            // A shade line may stand before, between or after the glyph blocks, since colours are
            // kept apart from the bits. A second one for the same row replaces the first.
            font.shade[row] = {r, g, b};
        } else {
            return fail(number, "expected 'glyph', 'shade' or a ';' comment, found '" + keyword + "'");
        }
    }
    // The file ended inside a block. The message gives the block's first line too, as the fault is
    // often a missing row further up.
    if (code >= 0)
        return fail(number, "glyph " + std::to_string(code) + " (line " + std::to_string(block_line) +
                                ") ends after " + std::to_string(rows_read) + " of " +
                                std::to_string(GLYPH_ROWS) + " rows");
    // Blank glyphs count too: the space, code 32, needs its rows of dots like the rest.
    for (int c = FIRST_CODE; c <= LAST_CODE; c++)
        if (!font.defined[c]) return fail(number, "glyph " + std::to_string(c) + " is missing");
    return true;
}
