#include <gtest/gtest.h>

#include "shell/config.h"
#include "shell/globals.h"
#include "support/temp_dir.h"

namespace {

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
    EXPECT_FALSE(file_exists(path_ + ".tmp"));
}

TEST_F(ConfigTest, ReadsValuesAcrossLineBreaksWithAutomaticBase) {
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
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const BadConfig& c) { return out << c.name; }

class ConfigRejects : public ConfigTest, public ::testing::WithParamInterface<BadConfig> {};

TEST_P(ConfigRejects, UnreadableFileChangesNoBindingOrScale) {
    write_text_file(path_, GetParam().text);
    EXPECT_FALSE(config_load());
    expect_default_bindings();
    EXPECT_EQ(scale_factor, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigRejects,
    ::testing::Values(BadConfig{"key_above_range", "113 97 111 112 32 13 323\n1 2\n"},
                      BadConfig{"negative_key", "-1 97 111 112 32 13 282\n1 2\n"},
                      BadConfig{"scale_zero", "113 97 111 112 32 13 282\n1 0\n"},
                      BadConfig{"scale_five", "113 97 111 112 32 13 282\n1 5\n"},
                      BadConfig{"huge_number", "99999999999 97 111 112 32 13 282\n1 2\n"},
                      BadConfig{"junk_after", "113 97 111 112 32 13 282\n1 2\nxyz\n"},
                      BadConfig{"letters", "q a o p space 13 282\n1 2\n"},
                      BadConfig{"empty", ""}),
    [](const ::testing::TestParamInfo<BadConfig>& info) { return std::string(info.param.name); });

}  // namespace
