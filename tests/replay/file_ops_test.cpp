// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "replay/file_ops.h"
#include "support/disk_full.h"
#include "support/temp_dir.h"

namespace {

// Tries copy_file and rename_no_replace on real files in a scratch folder, and looks at what is
// left there as well as at the result. A copy may replace its destination, but when it fails the
// old file must still be whole, with no temporary beside it. A rename must refuse a name that is
// taken.
TEST(CopyFile, CopiesEveryByteAndReplacesTheOldFile) {
    TempDir dir;
    std::string bytes(70000, '\0');
    // The pattern runs through all 256 byte values, zero and newline included, so a copy that
    // treats the bytes as text would show.
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (char)(i * 7 + 3);
    write_text_file(dir.file("src.rpl"), bytes);
    write_text_file(dir.file("dst.rpl"), "old best, much longer than nothing");
    ASSERT_TRUE(copy_file(dir.file("src.rpl").c_str(), dir.file("dst.rpl").c_str()));
    EXPECT_EQ(read_text_file(dir.file("dst.rpl")), bytes);
    EXPECT_FALSE(file_exists(dir.file("dst.rpl.tmp")));
}

TEST(CopyFile, MissingSourceLeavesTheOldBestAlone) {
    TempDir dir;
    write_text_file(dir.file("dst.rpl"), "old best");
    EXPECT_FALSE(copy_file(dir.file("gone.rpl").c_str(), dir.file("dst.rpl").c_str()));
    EXPECT_EQ(read_text_file(dir.file("dst.rpl")), "old best");
    EXPECT_FALSE(file_exists(dir.file("dst.rpl.tmp")));
}

TEST(CopyFile, UnwritableFolderLeavesNoTemporaryFile) {
    TempDir dir;
    write_text_file(dir.file("src.rpl"), "new");
    // A destination folder that does not exist: the temporary cannot be made.
    EXPECT_FALSE(copy_file(dir.file("src.rpl").c_str(), dir.file("none/dst.rpl").c_str()));
    // The copy must not make the missing folder either.
    EXPECT_FALSE(file_exists(dir.file("none")));
}

TEST(CopyFile, FullDiskKeepsTheOldBest) {
    TempDir dir;
    write_text_file(dir.file("src.rpl"), std::string(100000, 'x'));
    write_text_file(dir.file("dst.rpl"), "old best");
    {
        // The limit is half the size of the source, so the disk fills before the copy is complete.
        ScopedDiskFull full(50000);
        EXPECT_FALSE(copy_file(dir.file("src.rpl").c_str(), dir.file("dst.rpl").c_str()));
    }
    EXPECT_EQ(read_text_file(dir.file("dst.rpl")), "old best");
    // Listing the whole folder catches a leftover under any name.
    EXPECT_EQ(folder_names(dir.path()), (std::set<std::string>{"dst.rpl", "src.rpl"}));
}

TEST(CopyFile, RefusesAFolderAsSource) {
    TempDir dir;
    // On Linux a folder can be opened for reading and fails only at the read, so an unchecked read
    // could put an empty file over the old best.
    ASSERT_EQ(mkdir(dir.file("folder.rpl").c_str(), 0755), 0);
    write_text_file(dir.file("dst.rpl"), "old best");
    EXPECT_FALSE(copy_file(dir.file("folder.rpl").c_str(), dir.file("dst.rpl").c_str()));
    EXPECT_EQ(read_text_file(dir.file("dst.rpl")), "old best");
}

TEST(RenameNoReplace, MovesToAFreeName) {
    TempDir dir;
    write_text_file(dir.file("replay000.rpl"), "attempt");
    ASSERT_TRUE(rename_no_replace(dir.file("replay000.rpl").c_str(), dir.file("best.rpl").c_str()));
    EXPECT_FALSE(file_exists(dir.file("replay000.rpl")));
    EXPECT_EQ(read_text_file(dir.file("best.rpl")), "attempt");
}

TEST(RenameNoReplace, NeverOverwritesAndChangesNothing) {
    TempDir dir;
    write_text_file(dir.file("replay000.rpl"), "first");
    write_text_file(dir.file("replay001.rpl"), "second");
    // A plain POSIX rename would silently replace the second file.
    EXPECT_FALSE(
        rename_no_replace(dir.file("replay000.rpl").c_str(), dir.file("replay001.rpl").c_str()));
    EXPECT_EQ(read_text_file(dir.file("replay000.rpl")), "first");
    EXPECT_EQ(read_text_file(dir.file("replay001.rpl")), "second");
}

TEST(RenameNoReplace, VanishedSourceCreatesNothing) {
    TempDir dir;
    EXPECT_FALSE(rename_no_replace(dir.file("gone.rpl").c_str(), dir.file("new.rpl").c_str()));
    // An empty file left here would make the name count as taken at the next try.
    EXPECT_FALSE(file_exists(dir.file("new.rpl")));
}

}  // namespace
