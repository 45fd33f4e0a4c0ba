// SPDX-License-Identifier: GPL-3.0-or-later
// The pack screen names each pack: a shipped pack's title left of its file
// name, every pack's level count right of it, and the highlighted one in
// full above the list with how much of it is done.
#include <sys/stat.h>

#include "packs/pack_codec.h"
#include "replay/progress.h"
#include "screens/choosepack.h"
#include "screens/records_fixture.h"

namespace {

std::string pack_of(int levels) {
    std::string text = std::to_string(levels) + "\n";
    for (int i = 1; i <= levels; i++)
        text += "map m" + std::to_string(i) + ".map\ntitle L\ncode c" + std::to_string(i) + "\nfuel 9\n";
    return pack_encode_bytes(text);
}

class PackNamesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        mkdir("maps", 0755);
        write_text_file("maps/goals.txt", "title alpha.lp THE FIRST PACK\n");
        write_text_file("maps/alpha.lp", pack_of(3));
        write_text_file("maps/mine.lp", pack_of(1));
        write_text_file("maps/zz.lp", "not a pack");
        write_text_file("progress.cfg",
                        "alpha.lp m2.map 0 done\nalpha.lp m3.map 1 done\nalpha.lp m1.map 2 reached\n");
        screen_state = STATE_CHOOSEPACK;
    }
    // Pixels of text: light in every channel, unlike the dimmed backdrop
    // (at most half bright) and the red strip.
    int lit(int x0, int x1, int y) const {
        int n = 0;
        for (int yy = y; yy < y + 8; yy++)
            for (int x = x0; x < x1; x++) {
                Uint8 r, g, b;
                SDL_GetRGB(((Uint32*)((Uint8*)surface->pixels + yy * surface->pitch))[x], surface->format, &r,
                           &g, &b);
                n += r >= 128 && g >= 128 && b >= 128;
            }
        return n;
    }
};

TEST_F(PackNamesTest, TitlesCountsAndProgressBesideTheNames) {
    run_until_timer(32);
    step();
    ASSERT_EQ(choose_pack.summaries.size(), 3u);
    const PackSummary& alpha = choose_pack.summaries[0];
    EXPECT_EQ(alpha.title, "THE FIRST PACK");
    EXPECT_EQ(alpha.levels, 3);
    EXPECT_EQ(alpha.done, 2);  // with any ship
    EXPECT_EQ(choose_pack.summaries[1].title, "");
    EXPECT_EQ(choose_pack.summaries[1].levels, 1);
    EXPECT_EQ(choose_pack.summaries[2].levels, 0);

    // Row 0 at y 112: white title text left of "alpha.lp" (x 136..184), the
    // count right of it; the player's pack has nothing on the left.
    EXPECT_GT(lit(0, 130, 112), 0);
    EXPECT_GT(lit(190, 320, 112), 0);
    EXPECT_EQ(lit(0, 136, 120), 0);
    EXPECT_GT(lit(190, 320, 120), 0);
    // Above the list, the highlighted pack in full.
    EXPECT_GT(lit(0, 320, 56), 0);
    EXPECT_GT(lit(0, 320, 68), 0);
    // The pack rows keep their places: the names are still centred there.
    EXPECT_GT(lit(136, 184, 112), 0);
}

}  // namespace
