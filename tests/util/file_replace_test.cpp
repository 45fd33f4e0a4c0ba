// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "support/disk_full.h"
#include "support/temp_dir.h"
#include "util/file_replace.h"

namespace {

// Exercises replacing a file through a temporary one, with real files, links, pipes and folders
// made in a fresh temporary directory for each test. Text goes through put_stream, which hands the
// helper a callback; where a test needs the temporary name, or must see whether the writer ran, it
// calls replace_file directly. Results are judged by return value, errno, the reported file name,
// the contents read back and a listing of the folder, which would show a stray temporary file.
bool put(FILE* out, const char* text) { return std::fputs(text, out) >= 0; }

bool put_stream(const std::string& path, const char* text, std::string* failed = nullptr) {
    // A short text can sit in the stdio buffer after put has returned true, so a write error may
    // surface only when the stream is flushed or closed.
    return replace_file_stream(
        path, [&](FILE* out) { return put(out, text); }, "wb", failed);
}

bool is_regular(const std::string& path) {
    struct stat st;
    // lstat looks at the name itself, so a link to a regular file gives false here, as does a
    // missing path.
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TEST(FileReplace, NewContentsReplaceTheOldAndNothingElseStays) {
    TempDir dir;
    const std::string path = dir.file("out.cfg");
    write_text_file(path, "old contents\n");
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(replace_file_stream(
        path, [](FILE* out) { return put(out, "new\n"); }, "w"));
    EXPECT_EQ(read_text_file(path), "new\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the old file's mode is kept";
    // The writer is handed a fresh, empty temporary file beside the target,
    // never the real name, and nothing but the result is left.
    std::string given;
    ASSERT_TRUE(replace_file(dir.file("made.pcx"), [&](const std::string& temp) {
        given = temp;
        EXPECT_TRUE(is_regular(temp));
        write_text_file(temp, "picture");
        return true;
    }));
    EXPECT_NE(given, dir.file("made.pcx"));
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(given.rfind(dir.path() + "/", 0), 0u) << given;
    EXPECT_EQ(read_text_file(dir.file("made.pcx")), "picture");
    EXPECT_EQ(folder_names(dir.path()), (std::set<std::string>{"made.pcx", "out.cfg"}));
}

// Every way of failing leaves the old file as it was, removes the
// temporary one, keeps errno and names the file that could not be made.
TEST(FileReplace, AFailureKeepsTheOldFileAndSaysWhichFileFailed) {
    TempDir dir;
    const std::string path = dir.file("keep.rpl");
    struct Case {
        const char* what;
        std::function<bool(std::string*)> run;
        int errno_wanted;
        std::string failed_wanted;  // empty: the temporary file beside path
    };
    // Each case sets up its own failure and pairs it with the errno and file name the caller must
    // see. In the last one the folder does not exist, so the expected name still ends in the six
    // literal X characters.
    const Case cases[] = {
        {"the writer gives up",
         [&](std::string* failed) {
             return replace_file(
                 path,
                 [](const std::string& t) {
                     write_text_file(t, "half");
                     errno = ENOSPC;
                     return false;
                 },
                 failed);
         },
         ENOSPC, ""},
        {"the disk is full",
         [&](std::string* failed) {
             // The limit lasts only until this lambda returns, so resetting the file for the next
             // case is not affected. The text is 36 bytes, well past the sixteen.
             ScopedDiskFull full;
             return put_stream(path, "more than the sixteen bytes that fit", failed);
         },
         EFBIG, ""},
        {"the folder is missing",
         [&](std::string* failed) { return put_stream(dir.file("none/x.rpl"), "x", failed); }, ENOENT,
         dir.file("none/.x.rpl.XXXXXX")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_text_file(path, "the old replay");
        std::string failed;
        // Cleared so that a value left by the setup or by an earlier case cannot satisfy the check
        // below.
        errno = 0;
        EXPECT_FALSE(c.run(&failed));
        EXPECT_EQ(errno, c.errno_wanted);
        // The ending of a created temporary name is not known beforehand, so only its start is
        // compared.
        if (c.failed_wanted.empty())
            EXPECT_EQ(failed.rfind(dir.file(".keep.rpl."), 0), 0u) << failed;
        else
            EXPECT_EQ(failed, c.failed_wanted);
        EXPECT_EQ(read_text_file(path), "the old replay");
        EXPECT_EQ(folder_names(dir.path()), std::set<std::string>{"keep.rpl"});
    }
}

// A target that is there and is not a regular file is never written to,
// replaced or followed into; the helper says so before any work.
TEST(FileReplace, RefusesTargetsThatAreNotRegularFiles) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    // Relative link targets resolve from the link's own folder, so this reaches the pipe above.
    // The next link names itself and can never be resolved, hence ELOOP.
    ASSERT_EQ(symlink("fifo", dir.file("to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("loop", dir.file("loop").c_str()), 0);
    struct Case {
        std::string path;
        int errno_wanted;
    };
    const Case cases[] = {
        {"/dev/null", EINVAL},        {"/dev/full", EINVAL},         {dir.file("fifo"), EINVAL},
        {dir.file("folder"), EISDIR}, {dir.file("to-fifo"), EINVAL}, {dir.file("loop"), ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        errno = 0;
        EXPECT_FALSE(replace_check(c.path));
        EXPECT_EQ(errno, c.errno_wanted);
        std::string failed;
        bool called = false;
        EXPECT_FALSE(replace_file(
            c.path,
            [&](const std::string&) {
                called = true;
                return true;
            },
            &failed));
        // The refusal has to come before the writer runs, since a writer may have effects of its
        // own.
        EXPECT_FALSE(called);
        EXPECT_EQ(failed, c.path);
        EXPECT_FALSE(put_stream(c.path, "x"));
        EXPECT_EQ(errno, c.errno_wanted);
    }
    // An account with enough rights could really replace a device node, so the targets' types are
    // checked again after all the attempts.
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(lstat(dir.file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(folder_names(dir.path()), (std::set<std::string>{"fifo", "folder", "loop", "to-fifo"}));
}

// A link to a regular file (or to one not yet made) is written where it
// points; the link stays a link. Links planted under the old fixed
// temporary names are never followed.
TEST(FileReplace, FollowsALinkToARegularFileAndIgnoresPlantedTemporaries) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("real").c_str(), 0755), 0);
    write_text_file(dir.file("real/vexorb.cfg"), "old");
    ASSERT_EQ(symlink("real/vexorb.cfg", dir.file("vexorb.cfg").c_str()), 0);
    // This makes a chain of two links: twice.cfg leads to vexorb.cfg, which leads to
    // real/vexorb.cfg.
    ASSERT_EQ(symlink(dir.file("vexorb.cfg").c_str(), dir.file("twice.cfg").c_str()), 0);
    ASSERT_EQ(symlink("real/new.cfg", dir.file("dangling.cfg").c_str()), 0);
    write_text_file(dir.file("victim"), "victim");
    ASSERT_EQ(symlink("victim", dir.file("vexorb.cfg.tmp").c_str()), 0);
    ASSERT_EQ(symlink("../victim", dir.file("real/vexorb.cfg.tmp").c_str()), 0);

    ASSERT_TRUE(replace_check(dir.file("twice.cfg")));
    ASSERT_TRUE(put_stream(dir.file("vexorb.cfg"), "new"));
    ASSERT_TRUE(put_stream(dir.file("twice.cfg"), "newer"));
    ASSERT_TRUE(put_stream(dir.file("dangling.cfg"), "made"));
    // Both writes land in this one file: "new" through the single link, then "newer" through the
    // chain.
    EXPECT_EQ(read_text_file(dir.file("real/vexorb.cfg")), "newer");
    EXPECT_EQ(read_text_file(dir.file("real/new.cfg")), "made");
    EXPECT_FALSE(is_regular(dir.file("vexorb.cfg")));
    EXPECT_FALSE(is_regular(dir.file("dangling.cfg")));
    // Had either planted link been written through, this file would hold "new" or "newer" instead.
    EXPECT_EQ(read_text_file(dir.file("victim")), "victim");
    EXPECT_EQ(folder_names(dir.file("real")),
              (std::set<std::string>{"new.cfg", "vexorb.cfg", "vexorb.cfg.tmp"}));
}

}  // namespace
