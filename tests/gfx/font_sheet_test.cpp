// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped font sheet and the tool that draws it from its text source.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/pixel.h"
#include "gfx/surface_fixture.h"
#include "support/temp_dir.h"

namespace {

// Checks the shipped sheet through the font loader and printer, then the command-line tool that
// builds it. The sheet tests load the font into the global font_surface before each test and free
// it after. The tool tests run the real program through a shell and write into a temporary
// directory: the shipped source must give the shipped bytes again, and a source broken in one
// place must end in a non-zero status, a message naming file and line, and no sheet.
const std::string source_path = VEXORB_SOURCE_DIR "/data/font/font3.txt";
const std::string sheet_path = VEXORB_GAME_DIR "/graphics/font3.pcx";
const std::string tool_path = VEXORB_TOOLS_DIR "/vexorb-font";

class FontSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // font_load takes no path, so the working directory decides which sheet it finds. FontLoad
        // below provokes its failure by the same means.
        ScopedChdir game(VEXORB_GAME_DIR);
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(font_load());
        ASSERT_NE(font_surface, nullptr);
    }
    void TearDown() override {
        font_free();
        EXPECT_EQ(font_surface, nullptr);
    }
};

TEST_F(FontSheet, HasTheGridOfThreeRowsOf45Cells) {
    // Cells repeat every 7 columns and 9 rows after a one-pixel border. The last column starts at
    // 1 + 7 * 44 = 309 and is 6 wide, so the sheet needs 315 columns; the last row needs 1 + 18 +
    // 8 = 27 rows.
    EXPECT_GE(font_surface->w, 1 + 7 * 44 + 6);
    EXPECT_GE(font_surface->h, 1 + 9 * 2 + 8);
}

// Each code printed alone onto a coloured background: the space leaves it
// alone, every other printable code shows light pixels inside its 5x7 box
// only, so letters never touch.
TEST_F(FontSheet, EveryPrintableCodeHasALightGlyphInsideItsBox) {
    SurfacePtr target = make_surface(16, 16);
    // No channel exceeds 64, while a glyph pixel must reach 160 in each, so an acceptable glyph
    // pixel is never mistaken for background.
    const uint32_t background = 0x00400000;
    for (int code = 32; code <= 126; code++) {
        SCOPED_TRACE(code);
        fill32(target.get(), background);
        const char text[2] = {(char)code, 0};
        // Printing at 4,4 leaves a margin on all sides of the box, so a stray pixel shows up there
        // instead of being clipped away.
        font_print(4, 4, text, target.get());
        int lit = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                uint32_t p = raw32(target.get(), x, y);
                if (p == background) continue;
                lit++;
                EXPECT_TRUE(x >= 4 && x < 9 && y >= 4 && y < 11) << "pixel outside the box at " << x << "," << y;
                EXPECT_GE((p >> 16) & 0xFF, 160u);
                EXPECT_GE((p >> 8) & 0xFF, 160u);
                EXPECT_GE(p & 0xFF, 160u);
            }
        if (code == ' ') {
            EXPECT_EQ(lit, 0);
        } else {
            EXPECT_GT(lit, 0);
        }
    }
}

TEST_F(FontSheet, BlackIsTheColourKeySoGlyphsLeaveTheBackgroundShowing) {
    SurfacePtr target = make_surface(16, 16);
    fill32(target.get(), 0x00400000);
    font_print(0, 0, "O", target.get());
    EXPECT_EQ(raw32(target.get(), 2, 3), 0x00400000u);  // the hole of the O
    EXPECT_EQ(raw32(target.get(), 5, 0), 0x00400000u);  // spacing column
    EXPECT_EQ(raw32(target.get(), 0, 7), 0x00400000u);  // spacing row
}

TEST_F(FontSheet, EverythingOutsideThePrintableGlyphBoxesIsBlack) {
    for (int y = 0; y < font_surface->h; y++)
        for (int x = 0; x < font_surface->w; x++) {
            // Division truncates towards zero: x = 0 gives column 0 with dx = -1, which is why x
            // and y are tested separately below. The column test matters past the last cell, where
            // x = 316 would give column 45 and so the code of the next row's first cell.
            int column = (x - 1) / 7, row = (y - 1) / 9;
            int dx = (x - 1) % 7, dy = (y - 1) % 9;
            int code = row * 45 + column;
            bool in_box = x >= 1 && y >= 1 && column < 45 && dx < 5 && dy < 7 && code >= 33 && code <= 126;
            if (!in_box) {
                ASSERT_EQ(get_pixel(font_surface, x, y), 0u) << x << "," << y;
            }
        }
}

TEST(FontLoad, FailsWhereThereIsNoSheet) {
    TempDir dir;
    ScopedChdir empty(dir.path());
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(font_load());
    EXPECT_EQ(font_surface, nullptr);
}

// The tool: the build's sheet comes out the same on every run, and a broken
// source is refused with its file and line.
struct ToolRun {
    // Exit code of the command, or -1 if popen failed or the shell did not exit normally. The
    // shell's own 127 for a program it cannot find is non-zero too, so a test of a refusal must
    // also look at the output.
    int status;
    std::string output;
};

ToolRun run_tool(const std::string& source, const std::string& sheet) {
    // popen passes on standard output only, so 2>&1 is needed to catch messages on the error
    // stream. The paths must not contain a single quote, which would end the quoting.
    std::string command = "'" + tool_path + "' '" + source + "' '" + sheet + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (pipe == nullptr) return run;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // pclose returns a wait status, not an exit code. The output was read to its end first, so the
    // tool is neither blocked by a full pipe nor cut off by a closed one.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class FontTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        dir = scratch.path();
        std::istringstream in(read_text_file(source_path));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // The 95 codes from 32 to 126 take a header and seven rows each, 760 lines, and the shade
        // lines come on top.
        ASSERT_GT(lines.size(), 95u * 8);
    }

    // 1-based number of the first line equal to text.
    int line_of(const std::string& text) const {
        for (size_t i = 0; i < lines.size(); i++)
            if (lines[i] == text) return (int)i + 1;
        ADD_FAILURE() << "no line " << text;
        return 0;
    }

    std::string joined(const std::vector<std::string>& v) const {
        std::string out;
        for (const std::string& l : v) out += l + "\n";
        return out;
    }

    TempDir scratch;
    std::string dir;
    std::vector<std::string> lines;
};

TEST_F(FontTool, RebuildsTheShippedSheetByteForByte) {
    std::string shipped = read_text_file(sheet_path);
    ASSERT_FALSE(shipped.empty());
    for (int run = 0; run < 2; run++) {
        std::string out = dir + "/again" + std::to_string(run) + ".pcx";
        ToolRun r = run_tool(source_path, out);
        ASSERT_EQ(r.status, 0) << r.output;
        // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
        EXPECT_TRUE(read_text_file(out) == shipped);
    }
}

TEST_F(FontTool, RefusesABrokenSourceWithFileAndLine) {
    struct Case {
        const char* what;
        int line;  // the line the message must name
        std::vector<std::string> source;
    };
    std::vector<Case> cases;
    // Works on a copy, so each case differs from the good source in one line. Line numbers are
    // 1-based, hence the - 1.
    auto edited = [&](int line, const std::string& text) {
        std::vector<std::string> v = lines;
        v[(size_t)line - 1] = text;
        return v;
    };
    // These are header lines, so row n of the glyph is line a + n.
    const int a = line_of("glyph 65 A");
    const int b = line_of("glyph 66 B");
    cases.push_back({"foreign character in a row", a + 3, edited(a + 3, "#..x#")});
    cases.push_back({"row too short", a + 2, edited(a + 2, "#..#")});
    cases.push_back({"row too long", a + 2, edited(a + 2, "#...##")});
    cases.push_back({"code above the printable range", a, edited(a, "glyph 127")});
    cases.push_back({"code below the printable range", a, edited(a, "glyph 31")});
    cases.push_back({"code that is not a number", a, edited(a, "glyph 6x5")});
    // The header of B becomes a second one for 65, and the error belongs to that second header.
    cases.push_back({"code drawn twice", b, edited(b, "glyph 65 again")});
    cases.push_back({"unknown keyword", 1, edited(1, "glpyh 65")});
    cases.push_back({"black shade", line_of("shade 3 226 232 248"), edited(line_of("shade 3 226 232 248"), "shade 3 0 0 0")});
    cases.push_back({"shade row out of range", 1, edited(1, "shade 7 200 200 200")});
    {
        // The block of B loses its rows: the next header is read as a row.
        std::vector<std::string> v = lines;
        // As an index, the 1-based b is the line after the header. The header stays, its seven
        // rows go, and the next header moves up to line b + 1.
        v.erase(v.begin() + b, v.begin() + b + 7);
        cases.push_back({"block cut short", b + 1, v});
    }
    {
        std::vector<std::string> v(lines.begin(), lines.begin() + a + 3);
        cases.push_back({"file ends inside a block", a + 3, v});
    }
    {
        std::vector<std::string> v = lines;
        // Removes the header and its seven rows. The gap shows only once the whole source is read,
        // so the message must name the last line.
        v.erase(v.begin() + a - 1, v.begin() + a + 7);
        cases.push_back({"a glyph missing", (int)v.size(), v});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source = dir + "/broken.txt";
        std::string sheet = dir + "/broken.pcx";
        write_text_file(source, joined(c.source));
        ToolRun r = run_tool(source, sheet);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(source + ":" + std::to_string(c.line) + ":"), std::string::npos) << r.output;
        // All cases share one sheet path and nothing deletes it in between, so a sheet written by
        // one case would fail the later ones too.
        EXPECT_FALSE(file_exists(sheet)) << "no sheet may be written";
    }
}

TEST_F(FontTool, RefusesAMissingSource) {
    ToolRun r = run_tool(dir + "/none.txt", dir + "/none.pcx");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("none.txt"), std::string::npos);
}

}  // namespace
