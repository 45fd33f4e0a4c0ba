// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include "support/temp_dir.h"
#include "util/file_replace.h"

namespace {

bool put(FILE* out, const char* text) { return std::fputs(text, out) >= 0; }

TEST(FileReplace, NewContentsReplaceTheOldAndNoTemporaryFileStays) {
    TempDir dir;
    const std::string path = dir.file("out.cfg");
    write_text_file(path, "old contents\n");
    ASSERT_TRUE(replace_file_stream(
        path, [](FILE* out) { return put(out, "new\n"); }, "w"));
    EXPECT_EQ(read_text_file(path), "new\n");
    EXPECT_FALSE(file_exists(path + ".tmp"));
    // The writer is handed the temporary name, never the real one.
    std::string given;
    ASSERT_TRUE(replace_file(dir.file("made.pcx"), [&](const std::string& temp) {
        given = temp;
        write_text_file(temp, "picture");
        return true;
    }));
    EXPECT_EQ(given, dir.file("made.pcx.tmp"));
    EXPECT_EQ(read_text_file(dir.file("made.pcx")), "picture");
}

// Every way of failing leaves the old file as it was, removes the
// temporary one, keeps errno and names the file that could not be made.
TEST(FileReplace, AFailureKeepsTheOldFileAndSaysWhichFileFailed) {
    TempDir dir;
    const std::string path = dir.file("keep.rpl");
    const std::string temp = path + ".tmp";
    struct Case {
        const char* what;
        std::function<bool()> run;
        int errno_wanted;
        std::string failed_wanted;
    };
    std::string failed;
    const Case cases[] = {
        {"the writer gives up",
         [&] {
             return replace_file(
                 path,
                 [](const std::string& t) {
                     write_text_file(t, "half");
                     errno = ENOSPC;
                     return false;
                 },
                 &failed);
         },
         ENOSPC, temp},
        {"the disk is full",
         [&] {
             symlink("/dev/full", temp.c_str());
             return replace_file_stream(
                 path, [](FILE* out) { return put(out, "more than fits"); }, "wb", &failed);
         },
         ENOSPC, temp},
        {"the folder is missing",
         [&] {
             return replace_file_stream(
                 dir.file("none/x.rpl"), [](FILE* out) { return put(out, "x"); }, "wb", &failed);
         },
         ENOENT, dir.file("none/x.rpl.tmp")},
        {"a folder holds the name",
         [&] {
             mkdir(dir.file("taken").c_str(), 0755);
             write_text_file(dir.file("taken/inside"), "");
             return replace_file_stream(
                 dir.file("taken"), [](FILE* out) { return put(out, "x"); }, "wb", &failed);
         },
         EISDIR, dir.file("taken")},
    };
    for (const Case& c : cases) {
        write_text_file(path, "the old replay");
        failed.clear();
        errno = 0;
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_EQ(errno, c.errno_wanted) << c.what;
        EXPECT_EQ(failed, c.failed_wanted) << c.what;
        EXPECT_EQ(read_text_file(path), "the old replay") << c.what;
        EXPECT_FALSE(file_exists(temp)) << c.what;
        EXPECT_FALSE(file_exists(dir.file("taken.tmp"))) << c.what;
    }
}

}  // namespace
