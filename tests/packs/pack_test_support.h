// SPDX-License-Identifier: GPL-3.0-or-later
// Runs pack loads in a fresh working folder with a maps/ subfolder and puts
// the pack globals back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>

#include "packs/pack.h"
#include "packs/pack_codec.h"
#include "support/temp_dir.h"

// Lets a test run the pack loader, which works on global level tables and on paths relative to the
// working folder, without disturbing other tests. SetUp makes the folder, enters it and copies the
// globals; load_plain then writes, chooses and loads a pack, and the test reads the result
// straight from the globals. TearDown puts the copies back and leaves the folder.
class PackFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        ASSERT_EQ(mkdir(dir_.file("maps").c_str(), 0755), 0);
        cwd_.reset(new ScopedChdir(dir_.path()));
        ASSERT_TRUE(cwd_->ok());
        std::memcpy(saved_name_, pack_file_name, sizeof saved_name_);
        saved_count_ = level_count;
        // Copies every slot, not just the first level_count: a load leaves later slots as they
        // were, and the count can be -1.
        for (int i = 0; i < PACK_MAX_LEVELS; i++) {
            saved_map_[i] = level_map_file[i];
            saved_title_[i] = level_name[i];
            saved_code_[i] = level_code[i];
            saved_fuel_[i] = level_fuel[i];
        }
    }
    void TearDown() override {
        // Copied back directly, because pack_choose would also set level_count to -1.
        std::memcpy(pack_file_name, saved_name_, sizeof saved_name_);
        level_count = saved_count_;
        for (int i = 0; i < PACK_MAX_LEVELS; i++) {
            level_map_file[i] = saved_map_[i];
            level_name[i] = saved_title_[i];
            level_code[i] = saved_code_[i];
            level_fuel[i] = saved_fuel_[i];
        }
        cwd_.reset();
    }

    // Scrambles plain into maps/<name>, picks it and loads it.
    bool load_plain(const std::string& plain, const char* name = "test.lp") {
        write_text_file(std::string("maps/") + name, pack_encode_bytes(plain));
        pack_choose(name);
        return pack_load();
    }

    TempDir dir_;

private:
    std::unique_ptr<ScopedChdir> cwd_;
    char saved_name_[PACK_NAME_SIZE];
    int saved_count_ = -1;
    std::string saved_map_[PACK_MAX_LEVELS];
    std::string saved_title_[PACK_MAX_LEVELS];
    std::string saved_code_[PACK_MAX_LEVELS];
    int saved_fuel_[PACK_MAX_LEVELS];
};

// One level block of plain pack text.
inline std::string level_block(const std::string& map, const std::string& title,
                               const std::string& code, const std::string& fuel) {
    // Nothing is checked, so tests can pass broken values such as "lots" for the fuel. The final
    // newline lets blocks be joined one after another.
    return "map " + map + "\ntitle " + title + "\ncode " + code + "\nfuel " + fuel + "\n";
}
