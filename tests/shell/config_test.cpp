// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "shell/config.h"
#include "shell/globals.h"
#include "support/disk_full.h"
#include "support/temp_dir.h"

namespace {

// The settings are globals shared by the whole test program, so they are reset on both sides of
// each test, and the usual file name is put back before path_ is destroyed.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_globals();
        path_ = dir_.file("vexorb.cfg");
        config_path = path_.c_str();
    }
    void TearDown() override {
        config_path = "vexorb.cfg";
        reset_globals();
    }
    void expect_default_bindings() {
        EXPECT_EQ(key_thrust, 113);
        EXPECT_EQ(key_antithrust, 97);
        EXPECT_EQ(key_left, 111);
        EXPECT_EQ(key_right, 112);
        EXPECT_EQ(key_fire, 32);
        EXPECT_EQ(key_attractor, 13);
        EXPECT_EQ(key_pause, 282);
    }
    TempDir dir_;
    std::string path_;
};

TEST_F(ConfigTest, MissingFileKeepsDefaults) {
    EXPECT_FALSE(config_load());
    expect_default_bindings();
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(scale_factor, 1);
}

TEST_F(ConfigTest, DefaultsAreSavedAsTwoLines) {
    config_save();
    EXPECT_EQ(read_text_file(path_), "113 97 111 112 32 13 282\n1 1\n");
    // Saving goes through a temporary file beside the real one, and a successful save must not
    // leave it behind.
    EXPECT_FALSE(file_exists(path_ + ".tmp"));
}

TEST_F(ConfigTest, ReadsValuesAcrossLineBreaksWithAutomaticBase) {
    // Order alone decides which setting a number goes to, not the line it stands on: the eighth
    // number, 0, is the flag and the ninth, 3, the scale. Prefixes choose the base, so 0x61 is 97.
    write_text_file(path_, "119\n115\n0x61\n100 010 9 283\n0\n3\n");
    ASSERT_TRUE(config_load());
    EXPECT_EQ(key_thrust, 119);
    EXPECT_EQ(key_antithrust, 115);
    EXPECT_EQ(key_left, 0x61);
    EXPECT_EQ(key_right, 100);
    EXPECT_EQ(key_fire, 8);  // octal
    EXPECT_EQ(key_attractor, 9);
    EXPECT_EQ(key_pause, 283);
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(scale_factor, 3);
}

TEST_F(ConfigTest, FirstLineOnlyFailsAndIsRewrittenWhole) {
    // All seven codes are in range, yet none may be applied: bindings change only once the flag
    // and scale have been read too.
    write_text_file(path_, "1 2 3 4 5 6 7\n");
    EXPECT_FALSE(config_load());
    expect_default_bindings();
    config_save();
    EXPECT_EQ(read_text_file(path_), "113 97 111 112 32 13 282\n1 1\n");
}

TEST_F(ConfigTest, SecondLineWithOnlyTheFlagKeepsTheFlagRead) {
    write_text_file(path_, "1 2 3 4 5 6 7\n0\n");
    EXPECT_FALSE(config_load());
    expect_default_bindings();
    EXPECT_FALSE(fullscreen);
    config_save();
    EXPECT_EQ(read_text_file(path_), "113 97 111 112 32 13 282\n0 1\n");
}

struct BadConfig {
    const char* name;
    std::string text;
};

// GoogleTest prints a failing parameter with this operator, so the case name appears instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadConfig& c) { return out << c.name; }

class ConfigRejects : public ConfigTest, public ::testing::WithParamInterface<BadConfig> {};

// The full-screen flag is not checked here, because a load that fails may already have stored it.
TEST_P(ConfigRejects, UnreadableFileChangesNoBindingOrScale) {
    write_text_file(path_, GetParam().text);
    EXPECT_FALSE(config_load());
    expect_default_bindings();
    EXPECT_EQ(scale_factor, 1);
}

// Where the fault is not in the scale itself, the text asks for scale 2, so a scale applied
// despite the failure would show against the default of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigRejects,
    ::testing::Values(BadConfig{"key_above_range", "113 97 111 112 32 13 323\n1 2\n"},
                      BadConfig{"negative_key", "-1 97 111 112 32 13 282\n1 2\n"},
                      BadConfig{"scale_zero", "113 97 111 112 32 13 282\n1 0\n"},
                      BadConfig{"scale_five", "113 97 111 112 32 13 282\n1 5\n"},
                      BadConfig{"huge_number", "99999999999 97 111 112 32 13 282\n1 2\n"},
                      BadConfig{"junk_after", "113 97 111 112 32 13 282\n1 2\nxyz\n"},
                      BadConfig{"letters", "q a o p space 13 282\n1 2\n"},
                      BadConfig{"empty", ""},
                      // Junk far beyond the values: the whole file is read, not its start.
                      BadConfig{"junk_after_4k", "113 97 111 112 32 13 282\n1 2\n" + std::string(5000, ' ') + "x\n"},
                      BadConfig{"over_64k_of_blanks", "113 97 111 112 32 13 282\n1 2\n" + std::string(70000, '\n')}),
    [](const ::testing::TestParamInfo<BadConfig>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, BlanksAfterTheValuesAreAcceptedWhateverTheirLength) {
    // Pause key 283 and scale 3 differ from the defaults, so the checks prove that values were
    // really loaded. The 6000 line breaks are accepted, while the 70000 in the rejected cases are
    // too many.
    write_text_file(path_, "113 97 111 112 32 13 283\n0 3\n" + std::string(6000, '\n'));
    EXPECT_TRUE(config_load());
    EXPECT_EQ(key_pause, 283);
    EXPECT_EQ(scale_factor, 3);
}

// A FIFO of that name would block an ordinary open for ever; it is refused
// at once, as is a folder, and saving replaces it with a real file.
// Neither read nor written: a FIFO in its place is left alone with one line.
TEST_F(ConfigTest, FifoOrFolderIsRefusedWithoutBlockingAndNeverWritten) {
    ASSERT_EQ(mkfifo(path_.c_str(), 0644), 0);
    EXPECT_FALSE(config_load());
    expect_default_bindings();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(config_save());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vexorb: cannot save " + path_ + ": not a regular file\n");
    struct stat st;
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A link to a regular file, as in the player folder, is read and saved
    // where it points.
    std::string real = dir_.file("real.cfg");
    write_text_file(real, "1 2 3 4 5 6 7\n0 2\n");
    ASSERT_EQ(unlink(path_.c_str()), 0);
    ASSERT_EQ(symlink(real.c_str(), path_.c_str()), 0);
    ASSERT_TRUE(config_load());
    EXPECT_EQ(key_pause, 7);
    key_pause = 8;
    ASSERT_TRUE(config_save());
    EXPECT_EQ(read_text_file(real), "1 2 3 4 5 6 8\n0 2\n");
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    std::string folder = dir_.file("folder.cfg");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    config_path = folder.c_str();
    EXPECT_FALSE(config_load());
    config_path = path_.c_str();
}

// Root ignores permissions, so the failure is made with a folder that does
// not exist: the temporary file cannot be created.
TEST_F(ConfigTest, SaveThatFailsSaysSoOnStderrAndKeepsTheOldFile) {
    std::string missing = dir_.file("no-such-folder/vexorb.cfg");
    config_path = missing.c_str();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(config_save());
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no-such-folder/.vexorb.cfg."), std::string::npos) << said;
    EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // A full disk: the old file keeps its bindings.
    config_path = path_.c_str();
    write_text_file(path_, "113 97 111 112 32 13 283\n0 3\n");
    {
        PipedStderr err;
        ScopedDiskFull full;
        EXPECT_FALSE(config_save());
        said = err.text();
        EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    }
    EXPECT_EQ(read_text_file(path_), "113 97 111 112 32 13 283\n0 3\n");
}

}  // namespace

namespace {

// A display from the command line holds for the run: the file keeps its own
// display line through every save and reload, until the player changes the
// display in the game.
TEST_F(ConfigTest, DisplayOfThisRunLeavesTheFileAsItWasUntilThePlayerChangesIt) {
    write_text_file(path_, "113 97 111 112 32 13 282\n1 2\n");
    ASSERT_TRUE(config_load());
    config_display_for_this_run(false, 3);
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(scale_factor, 3);
    key_fire = 306;  // a redefinition saves the file
    ASSERT_TRUE(config_save());
    EXPECT_EQ(read_text_file(path_), "113 97 111 112 306 13 282\n1 2\n");
    // The presents screen reads the file again: the run keeps its display.
    ASSERT_TRUE(config_load());
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(scale_factor, 3);
    // A file that fails to read keeps the file's display, not the run's.
    write_text_file(path_, "113 97 111 112 32 13 282\n0\n");
    EXPECT_FALSE(config_load());
    ASSERT_TRUE(config_save());
    EXPECT_EQ(read_text_file(path_), "113 97 111 112 306 13 282\n0 2\n");
    EXPECT_EQ(scale_factor, 3);

    scale_factor = 4;  // Alt+4
    config_display_chosen();
    ASSERT_TRUE(config_save());
    EXPECT_EQ(read_text_file(path_), "113 97 111 112 306 13 282\n0 4\n");
}

}  // namespace
