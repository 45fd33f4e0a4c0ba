// SPDX-License-Identifier: GPL-3.0-or-later
// Every reader of a file from outside, with a FIFO, a folder and a link to
// /dev/zero in the file's place: each must refuse it at once, without
// blocking on the FIFO or reading the device for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "gfx/font.h"
#include "gfx/picture.h"
#include "levels/diagnostic.h"
#include "packs/pack.h"
#include "packs/pack_files.h"
#include "play/game.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "shell/config.h"
#include "shell/options.h"
#include "support/run_folder.h"
#include "util/regular_file.h"
#include "world/map.h"

namespace {

using run_folder::Folder;

// One row of the table below. Each lambda turns its reader's own sign of success, be it a bool, a
// count, a pointer or a global, into one bool, so a single loop can judge them all. The lambda
// names its file itself, so that name must stay equal to path: the plant is put at path, and a
// mismatch would leave the reader looking at some other file.
struct Reader {
    const char* what;
    std::string path;             // the file the reader takes, inside the run folder
    std::function<bool()> takes;  // true when the reader accepted the file
};

// Something other than a regular file to put at a reader's path. The function make returns 0 on
// success, as mkfifo, mkdir and symlink do.
struct Plant {
    const char* what;
    std::function<int(const std::string&)> make;
};

TEST(OutsideReaders, RefuseAFifoAFolderAndADeviceWithoutBlocking) {
    Folder f;
    write_text_file("replays/a.rpl", run_folder::replay_bytes("cave.map", 40, 1, {{0, 0, 0, 0, 0, 0, 2}}));
    // Both this text and the option below are moved aside before a reader runs, so neither is read
    // in this test.
    write_text_file("cave.lvl", "anything");
    write_text_file("options.cfg", "ghost 1\n");
    const Reader readers[] = {
        {"the configuration", "vexorb.cfg", [] { return config_load(); }},
        {"the options", "options.cfg",
         [] {
             options_load();
             return options.ghost;
         }},
        {"a pack", "maps/vexorb.lp", [] { return pack_file_readable("maps/vexorb.lp"); }},
        {"a pack's bytes", "maps/vexorb.lp",
         [] {
             std::string bytes;
             return read_file_bytes("maps/vexorb.lp", bytes);
         }},
        {"a map", "maps/cave.map", [] { return Map("maps/cave.map").get_width() > 0; }},
        {"a replay's summary", "replays/a.rpl",
         [] {
             int ship, frames;
             char name[REPLAY_MAP_NAME_SIZE];
             // 2 is the result that the control test below gets for this same replay when it is a
             // regular file.
             return read_replay_info("replays/a.rpl", ship, frames, name) == 2;
         }},
        {"a replay played back", "replays/a.rpl",
         [] {
             bool opened = playback_open("replays/a.rpl");
             // Called whether or not the opening succeeded, so no session is carried over to the
             // next reader.
             session_end();
             return opened;
         }},
        {"a picture", TILES_PICTURE_PATH,
         [] {
             SDL_Surface* s = picture_read(TILES_PICTURE_PATH);
             if (s != nullptr) SDL_FreeSurface(s);
             return s != nullptr;
         }},
        {"the font", FONT_PICTURE_PATH,
         [] {
             // The font is dropped first, so the answer cannot come from one loaded earlier.
             font_free();
             return font_load();
         }},
        {"a sound", "sound/start.wav",
         [] {
             Game game("graphics/", "sound/", "maps/", 40, "cave.map", 0);
             // The game must be valid and hold the sound, so a missing sound alone is enough to
             // count as refused.
             return game.is_valid() && game.sound_start != nullptr;
         }},
        {"a level source", "cave.lvl",
         [] {
             std::string text;
             Diagnostic error;
             return source_file_read("cave.lvl", text, error);
         }},
        {"a tool's input", "cave.lvl",
         [] {
             std::string text;
             return read_regular_file("cave.lvl", text);
         }},
    };
    const Plant plants[] = {
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0644); }},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0755); }},
        {"/dev/zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()); }},
    };
    // A reader that blocks ends the test run here instead of hanging it.
    alarm(60);
    // Twelve readers with three plants each make 36 checks.
    for (const Reader& r : readers) {
        // The name has to be free, because mkfifo, mkdir and symlink all fail with EEXIST on a
        // path that is taken. The result of the rename is ignored, since some readers have no file
        // to move.
        std::string kept = r.path + ".kept";
        std::rename(r.path.c_str(), kept.c_str());  // the folder has no configuration and no sounds
        for (const Plant& p : plants) {
            SCOPED_TRACE(std::string(r.what) + " as " + p.what);
            // Without this, a plant that was never made would pass as refused, merely because
            // nothing was there to open.
            ASSERT_EQ(p.make(r.path), 0);
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(r.takes());
            ::testing::internal::GetCapturedStderr();
            // One command removes all three kinds. For the symbolic link, rm takes away the link
            // itself and leaves /dev/zero alone.
            std::system(("rm -rf '" + r.path + "'").c_str());
        }
        // Later rows need the real files again: the sound row, for example, builds a whole Game
        // from the map and the pictures that earlier rows moved away.
        std::rename(kept.c_str(), r.path.c_str());
    }
    // Cancels the pending SIGALRM, which would otherwise kill whatever test is running in this
    // process when the 60 seconds are up.
    alarm(0);
    // The font row freed the font and then failed to load it three times; this loads it again from
    // the restored picture.
    font_load();
}

// The control: the same readers take the files the folder really holds.
TEST(OutsideReaders, TakeTheRegularFilesAndLinksToThem) {
    Folder f;
    write_text_file("replays/a.rpl", run_folder::replay_bytes("cave.map", 40, 1, {{0, 0, 0, 0, 0, 0, 2}}));
    ASSERT_EQ(std::rename("maps/cave.map", "cave.map"), 0);
    // A relative link target is resolved from the folder that holds the link, so ../cave.map seen
    // from maps/ is the file just moved to the run folder.
    ASSERT_EQ(symlink("../cave.map", "maps/cave.map"), 0);
    EXPECT_GT(Map("maps/cave.map").get_width(), 0);
    EXPECT_TRUE(pack_file_readable("maps/vexorb.lp"));
    int ship, frames;
    char name[REPLAY_MAP_NAME_SIZE];
    EXPECT_EQ(read_replay_info("replays/a.rpl", ship, frames, name), 2);
    SDL_Surface* s = picture_read(TILES_PICTURE_PATH);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    SDL_FreeSurface(s);
    std::string text;
    ASSERT_TRUE(read_regular_file("maps/cave.map", text));
    EXPECT_EQ(text, run_folder::cave_text());
    // The third argument is a size limit in bytes. The cave's text is longer than 10, so the same
    // file that was just read in full is now refused with EFBIG.
    EXPECT_FALSE(read_regular_file("maps/cave.map", text, 10));
    EXPECT_EQ(errno, EFBIG);
}

}  // namespace
