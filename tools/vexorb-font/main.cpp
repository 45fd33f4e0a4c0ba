// SPDX-License-Identifier: GPL-3.0-or-later
// vexorb-font SOURCE.txt OUTPUT.pcx: draws the game's font sheet.
#include <cstdio>
#include <string>
#include <vector>

#include "font_source.h"
#include "gfx/font.h"
#include "gfx/pcx_write.h"
#include "util/command_line.h"
#include "util/file_replace.h"

namespace {

// Three rows of cells hold every code below 135, which covers 0..127.
constexpr int SHEET_ROWS = 3;

RgbImage draw_sheet(const FontSource& font) {
    RgbImage sheet(1 + FONT_CELL_PITCH_X * FONT_GLYPHS_PER_ROW, 1 + FONT_CELL_PITCH_Y * SHEET_ROWS);
    for (int code = FIRST_CODE; code <= LAST_CODE; code++) {
        const int left = 1 + FONT_CELL_PITCH_X * (code % FONT_GLYPHS_PER_ROW);
        const int top = 1 + FONT_CELL_PITCH_Y * (code / FONT_GLYPHS_PER_ROW);
        for (int row = 0; row < GLYPH_ROWS; row++) {
            const auto& colour = font.shade[row];
            for (int column = 0; column < GLYPH_COLUMNS; column++)
                if (font.bits[code][row] & (1u << column))
                    sheet.set(left + column, top + row, (uint8_t)colour[0], (uint8_t)colour[1],
                              (uint8_t)colour[2]);
        }
    }
    return sheet;
}

}  // namespace

namespace {
const char* const usage_text = "usage: vexorb-font SOURCE.txt OUTPUT.pcx\n";
}  // namespace

int main(int argc, char** argv) {
    CommandLine line{"vexorb-font", usage_text, "Draws the game's font sheet from its source.\n", {}, ""};
    std::vector<std::string> args;
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    if (int bad = command_line_expect(line, args, 2, 2, "SOURCE.txt or OUTPUT.pcx"); bad != COMMAND_GO_ON)
        return bad;
    FontSource font;
    std::string error;
    if (!font_source_read(args[0], font, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Written beside the target and renamed over it, so a failed run never
    // leaves a half-written sheet that looks up to date.
    const std::string output = args[1];
    if (!pcx_write(output, draw_sheet(font))) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
