// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures in docs/ are made by the build's own tools and committed: each
// is made again from the built data and must show the same pixels, so a
// change to the art or a level that leaves its picture behind fails here.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "picture_load.h"
#include "support/temp_dir.h"

namespace {

// Remakes the committed pictures with the built command-line tools in a temporary folder and
// compares them with the copies under docs/. Level previews are driven by the list of committed
// files, contact sheets by what the tool puts out.
const std::string source_dir = VEXORB_SOURCE_DIR;
const std::string game_dir = VEXORB_GAME_DIR;
const std::string tools_dir = VEXORB_TOOLS_DIR;

// A folder that cannot be opened gives an empty list, so callers check the count before looping.
// Names come in readdir order.
std::vector<std::string> pngs_in(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

// Compares size and decoded pixels, not file bytes, so a different PNG compression does not
// matter. A failed load leaves only this helper, and the caller goes on to its next picture. The
// target is used only in the failure message.
void expect_same_pictures(const std::string& made, const std::string& committed, const char* target) {
    Picture fresh, old;
    ASSERT_TRUE(load_picture(made, fresh)) << made << ": " << IMG_GetError();
    ASSERT_TRUE(load_picture(committed, old)) << committed << ": " << IMG_GetError();
    EXPECT_TRUE(fresh.w == old.w && fresh.h == old.h && fresh.px == old.px)
        << committed << " is stale: build the " << target << " target";
}

}  // namespace

TEST(GeneratedDocs, LevelPreviewsShowTheBuiltLevels) {
    TempDir dir;
    std::vector<std::string> names = pngs_in(source_dir + "/docs/maps");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // Dropping the four letters of ".png" gives the level: first-light.png is remade from
        // maps/first-light.map.
        std::string level = name.substr(0, name.size() - 4);
        std::string made = dir.file(name);
        std::string command = "'" + tools_dir + "/vexorb-map' render '" + game_dir + "/maps/" + level + ".map' '" +
                              made + "' --graphics '" + game_dir + "/graphics' --half";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        expect_same_pictures(made, source_dir + "/docs/maps/" + name, "level-docs");
    }
}

TEST(GeneratedDocs, ContactSheetsShowTheBuiltTiles) {
    TempDir dir;
    std::string command = "'" + tools_dir + "/vexorb-contact' '" + game_dir + "/graphics' '" + dir.path() + "' '" +
                          source_dir + "/data/art/terrain.txt' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> names = pngs_in(dir.path());
    // Pinning the number makes a sheet gained or lost fail before any pixels are compared.
    ASSERT_EQ(names.size(), 4u);
    for (const std::string& name : names) expect_same_pictures(dir.file(name), source_dir + "/docs/art/" + name, "art-contact");
}
