// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/dir_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

// Fills a folder with near misses and checks that dir_list keeps the regular files with the wanted
// ending and that a missing folder gives an empty list.
TEST(DirList, RegularFilesWithTheEndingInAnyCaseSortedByteWise) {
    TempDir dir;
    for (const char* name : {"b.rpl", "A.RPL", "a.rpl", "c.Rpl", "notes.txt", "rpl", "x.rpl.bak", ".rpl"})
        write_text_file(dir.file(name), "x");
    ASSERT_EQ(mkdir(dir.file("folder.rpl").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe.rpl").c_str(), 0644), 0);
    ASSERT_EQ(symlink("b.rpl", dir.file("link.rpl").c_str()), 0);
    ASSERT_EQ(symlink("missing", dir.file("dangling.rpl").c_str()), 0);

    std::vector<std::string> names = dir_list(dir.path().c_str(), ".rpl");
    // Capitals come before small letters in byte order. The link to a regular file counts; the
    // dangling one does not.
    std::vector<std::string> expected = {".rpl", "A.RPL", "a.rpl", "b.rpl", "c.Rpl", "link.rpl"};
    EXPECT_EQ(names, expected);
}

TEST(DirList, AMissingFolderListsNothing) {
    TempDir dir;
    EXPECT_TRUE(dir_list(dir.file("none").c_str(), ".lp").empty());
}
