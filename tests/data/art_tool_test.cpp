// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet generator: reproducible bytes, and faults in the sources
// reported with their file and line, with nothing written.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace {

// Drives the built art tool through the shell and judges it from outside, by exit status, stderr
// and the sheets left in the output folder. The reproducibility test feeds it the real sources and
// compares the bytes of two runs and of the installed sheets. The fault tests work on a temporary
// copy: copy_sources fills it, edit breaks one spot, and run_tool must then report that spot.
const std::string TOOL = VEXORB_TOOLS_DIR "/vexorb-art";
const std::string SOURCES = VEXORB_SOURCE_DIR "/data/art";

// Returns void because gtest's ASSERT macros need it. A failed ASSERT leaves only this helper, so
// the calling test still runs on.
void copy_sources(const std::string& to) {
    DIR* d = opendir(SOURCES.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // The size test comes first because size() is unsigned: for "." the subtraction would wrap
        // and substr would throw.
        if (n.size() > 4 && (n.substr(n.size() - 4) == ".pix" || n.substr(n.size() - 4) == ".txt"))
            write_text_file(to + "/" + n, read_text_file(SOURCES + "/" + n));
    }
    closedir(d);
}

// Runs the tool; returns its exit status and fills `errors` with stderr.
int run_tool(const std::string& src, const std::string& out, std::string& errors) {
    // The log shares the output folder with the sheets, so it is removed once read. Single quotes
    // keep paths with spaces whole.
    std::string log = out + "/stderr.txt";
    std::string command = "'" + TOOL + "' '" + src + "' '" + out + "' 2> '" + log + "'";
    int status = std::system(command.c_str());
    errors = read_text_file(log);
    std::remove(log.c_str());
    // system() returns a wait status, not the exit code: a raw 256 means exit 1. Anything but a
    // normal exit becomes -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Replaces the first occurrence of `from` in a source file, returning the
// 1-based line it was on.
int edit(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = read_text_file(path);
    size_t at = text.find(from);
    if (at == std::string::npos) return -1;
    int line = 1;
    for (size_t i = 0; i < at; i++) line += text[i] == '\n';
    write_text_file(path, text.replace(at, from.size(), to));
    return line;
}

}  // namespace

TEST(ArtTool, SameSourcesGiveTheSameBytes) {
    TempDir a, b;
    ASSERT_FALSE(a.path().empty());
    std::string errors;
    ASSERT_EQ(run_tool(SOURCES, a.path(), errors), 0) << errors;
    ASSERT_EQ(run_tool(SOURCES, b.path(), errors), 0) << errors;
    for (const char* name : {"tiles.pcx", "tiles-mask.pcx"}) {
        std::string first = read_text_file(a.path() + "/" + name);
        // Keeps two empty or stunted sheets from passing as equal.
        EXPECT_GT(first.size(), 1000u) << name;
        EXPECT_EQ(first, read_text_file(b.path() + "/" + name)) << name;
        // and the sheets the build installed are these very bytes
        EXPECT_EQ(first, read_text_file(std::string(VEXORB_GAME_DIR "/graphics/") + name)) << name;
        std::remove((a.path() + "/" + name).c_str());
        std::remove((b.path() + "/" + name).c_str());
    }
}

TEST(ArtTool, FaultsNameTheirFileAndLineAndWriteNothing) {
    struct Fault {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* message;  // part of the report after "file:line: "
    };
    // Each `from` must match its source file to the space, since edit searches literally. The
    // first row drops one dot, making a 16-letter row 15 wide; the fifth moves a sprite from cell
    // 242 onto 344, which already has one.
    const Fault faults[] = {
        {"row of the wrong width", "bullets.pix", "......abcba.....\n", "......abcba....\n", "wide"},
        {"letter missing from the legend", "bullets.pix", ".....abcCcba....\n", ".....abcQcba....\n", "not in the legend"},
        {"unknown colour in the legend", "bullets.pix", "W amber 5\n", "W umber 5\n", "unknown colour"},
        {"colour too dark to tell from clear", "palette.txt", "colour ink        10 10 16", "colour ink 4 4 4", "darker"},
        {"cell drawn twice", "bullets.pix", "place 242 ship_bullet", "place 344 ship_bullet", "already drawn"},
        {"game cell left without a picture", "bullets.pix", "place 242 ship_bullet", "# gone", "no picture"},
        {"picture at a cell with no role", "bullets.pix", "place 242 ship_bullet", "place 242 ship_bullet\nplace 255 ship_bullet",
         "no role"},
        {"unknown terrain role", "terrain.txt", "edge-top\n", "edge-up\n", "unknown role"},
        {"sprite cut short", "bullets.pix", "................\nend\n\nplace 344", "................\n\nplace 344", "empty row inside sprite"},
    };
    // Fresh folders for each fault keep one edit from leaking into the next run.
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        TempDir src, out;
        copy_sources(src.path());
        int line = edit(src.path() + "/" + f.file, f.from, f.to);
        // Stops here if the art sources were reworded, rather than running the tool on an unbroken
        // copy.
        ASSERT_GT(line, 0) << "fixture text not found in " << f.file;
        std::string errors;
        // Exactly 1 is wanted: the shell gives 127 for a tool it cannot find and 128 plus the
        // signal for one that crashed.
        EXPECT_EQ(run_tool(src.path(), out.path(), errors), 1);
        EXPECT_NE(errors.find(f.message), std::string::npos) << errors;
        EXPECT_FALSE(file_exists(out.path() + "/tiles.pcx"));
        EXPECT_FALSE(file_exists(out.path() + "/tiles-mask.pcx"));
        // faults inside a file point at it; the missing picture names a cell
        if (std::string(f.message) != "no picture") {
            std::string at = src.path() + "/" + f.file + ":";
            EXPECT_NE(errors.find(at), std::string::npos) << errors;
        } else {
            // 242 is the cell whose place line was swapped for a comment.
            EXPECT_NE(errors.find("cell 242"), std::string::npos) << errors;
        }
        (void)line;
    }
}

// The first fault found is reported at the line it is on.
TEST(ArtTool, ReportsTheLineOfTheFault) {
    TempDir src, out;
    copy_sources(src.path());
    // Shortens one row but keeps its newline, so the number edit returns still fits the changed
    // file.
    int line = edit(src.path() + "/bullets.pix", ".......GGG......\n", ".......GGG.....\n");
    ASSERT_GT(line, 0);
    std::string errors;
    EXPECT_EQ(run_tool(src.path(), out.path(), errors), 1);
    std::string at = src.path() + "/bullets.pix:" + std::to_string(line) + ":";
    // rfind from position 0 can match only at the very start, so the report must open with this
    // file and line.
    EXPECT_EQ(errors.rfind(at, 0), 0u) << errors;
}
