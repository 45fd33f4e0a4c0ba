// SPDX-License-Identifier: GPL-3.0-or-later
// The level select's previews: the whole map shrunk into its box with its
// proportions kept, drawn once per map and kept.
#include <gtest/gtest.h>

#include "screens/level_preview.h"
#include "support/run_folder.h"

using run_folder::Folder;

namespace {

Uint32 at(SDL_Surface* s, int x, int y) {
    return ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] & 0xFFFFFF;
}

TEST(LevelPreview, ShrinkingKeepsTheShapeAndAveragesThePixels) {
    SDL_Surface* wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 16, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface* box = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Rect left_half = {0, 0, 16, 16}, right_half = {16, 0, 16, 16};
    SDL_FillRect(wide, &left_half, 0xC00000);
    SDL_FillRect(wide, &right_half, 0x0000F0);
    SDL_Rect one = {3, 0, 1, 16};  // a line one pixel wide blends into its column
    SDL_FillRect(wide, &one, 0x000000);
    SDL_FillRect(box, nullptr, 0x123456);
    SDL_Rect shown = shrink_into(wide, box, 1, 1, 8, 8);
    // 32 x 16 into 8 x 8: 8 x 4, centred in the box's height.
    EXPECT_EQ(shown.x, 1);
    EXPECT_EQ(shown.y, 3);
    EXPECT_EQ(shown.w, 8);
    EXPECT_EQ(shown.h, 4);
    EXPECT_EQ(at(box, 1, 3), 0x900000u);  // columns 0..3: three of four red
    EXPECT_EQ(at(box, 2, 6), 0xC00000u);
    EXPECT_EQ(at(box, 8, 4), 0x0000F0u);
    EXPECT_EQ(at(box, 1, 2), 0x123456u);  // outside the picture: untouched
    EXPECT_EQ(at(box, 1, 7), 0x123456u);
    SDL_FreeSurface(wide);
    SDL_FreeSurface(box);
}

TEST(LevelPreview, EachMapIsDrawnOnceWithTheGamesTiles) {
    Folder f;
    ASSERT_FALSE(level_preview_ready("cave.map"));
    SDL_Surface* first = level_preview("cave.map");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, PREVIEW_WIDTH);
    EXPECT_EQ(first->h, PREVIEW_HEIGHT);
    EXPECT_TRUE(level_preview_ready("cave.map"));
    EXPECT_EQ(level_preview("cave.map"), first);  // kept, not drawn again
    // The walls of the cave (tile 0, grey 100,100,110) show in its picture.
    int wall = 0;
    for (int y = 0; y < first->h; y++)
        for (int x = 0; x < first->w; x++) wall += at(first, x, y) == 0x64646Eu;
    EXPECT_GT(wall, 50);
    // A map that cannot be read has no preview, and is not tried again.
    EXPECT_EQ(level_preview("gone.map"), nullptr);
    EXPECT_TRUE(level_preview_ready("gone.map"));
}

}  // namespace
