// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu at rest is composed once and then copied: the copy must be
// the frame the menu would compose, and whatever changes the menu (the pack
// line, a demo, the title fading) must show at once.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/run_folder.h"

using run_folder::Folder;

namespace {

std::vector<Uint32> frame(const Folder& f) {
    std::vector<Uint32> out;
    for (int y = 0; y < f.view->h; y++)
        for (int x = 0; x < f.view->w; x++) out.push_back(((Uint32*)((Uint8*)f.view->pixels + y * f.view->pitch))[x]);
    return out;
}

// The menu entered afresh with the given pack line, at rest.
std::vector<Uint32> fresh_rest(const char* pack) {
    Folder f;
    f.write_pack("other.lp", run_folder::pack_text({"cave.map"}));
    std::strcpy(pack_file_name, pack);
    screen_state = STATE_MAINMENU;
    title_alpha = 255;
    f.rest();
    f.step();
    return frame(f);
}

TEST(MenuAtRest, ShowsTheFrameItWouldComposeUntilSomethingChangesIt) {
    const std::vector<Uint32> first = fresh_rest("vexorb.lp");
    const std::vector<Uint32> other = fresh_rest("other.lp");
    ASSERT_NE(first, other) << "the pack line should show in the frame";

    Folder f;
    screen_state = STATE_MAINMENU;
    title_alpha = 255;
    f.rest();
    for (int i = 0; i < 30; i++) {
        f.step();
        ASSERT_EQ(frame(f), first) << "step " << i;
    }
    // A new pack name shows in the next frame, as composed afresh.
    std::strcpy(pack_file_name, "other.lp");
    f.step();
    EXPECT_EQ(frame(f), other);
    f.step();
    EXPECT_EQ(frame(f), other);
    // So does the title while it fades: below 255 every frame is composed.
    title_alpha = 200;
    f.step();
    EXPECT_NE(frame(f), other);
    while (title_alpha < 255) f.step();
    f.step();
    EXPECT_EQ(frame(f), other);
    // The fade-out starts from the resting frame.
    std::strcpy(pack_file_name, "vexorb.lp");
    f.step();
    EXPECT_EQ(frame(f), first);
    f.step({'i'});
    EXPECT_NE(frame(f), first);
}

}  // namespace
