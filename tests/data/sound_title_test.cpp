// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the built sounds and the two full-screen pictures, and of the
// tools that make them from their sources.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "picture_load.h"
#include "support/temp_dir.h"

namespace {

// Measures built WAV files and pictures against fixed limits: a small RIFF parser supplies the
// samples and SDL_image supplies the pixels. The recipe and title source tests instead run the
// command-line tools through the shell and look at exit status, stderr text and the files left in
// a temporary folder. The sounds table drives the per-file sound checks and also the closing test,
// which renders the data twice and compares bytes with the game folder. The readers report failure
// in their result, so tests assert on that before they touch samples or pixels.
const std::string source_dir = VEXORB_SOURCE_DIR;
const std::string game_dir = VEXORB_GAME_DIR;
const std::string tools_dir = VEXORB_TOOLS_DIR;

// One row per sound. The name is the stem of both the built .wav in the game folder and the
// .recipe in the source folder, so a new row needs both files.
struct SoundCase {
    const char* name;
    // Both bounds are inclusive and are compared with frames divided by sample rate.
    double min_seconds, max_seconds;
    // A looping sound is exempt from the silent-ends check, because its last sample runs on into
    // its first.
    bool loop;
};

// Lengths follow what each sound is for: the start jingle and the explosion
// about a second, the engine loop half a second, the fuel blip short enough
// to end before the next refilled unit (8 steps of 18 ms).
const SoundCase sounds[] = {
    {"start", 0.8, 1.3, false},     {"shipshot", 0.05, 0.4, false}, {"shot", 0.05, 0.5, false},
    {"switch", 0.03, 0.4, false},   {"takeball", 0.2, 1.0, false},  {"explosion", 0.8, 1.4, false},
    {"enemyhit", 0.03, 0.4, false}, {"thrust", 0.45, 0.55, true},   {"fuel", 0.03, 0.144, false},
};

// A file that cannot be opened gives an empty vector and no error, so callers must test for
// emptiness or go through a check that rejects short data.
std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a command; returns its exit status and leaves its stderr in err.
int run(const std::string& command, std::string& err, const std::string& scratch) {
    const std::string err_path = scratch + "/stderr.txt";
    // The redirection overwrites stderr.txt on each run, so err never holds text from an earlier
    // command.
    const int status = std::system((command + " 2>'" + err_path + "'").c_str());
    err = read_text_file(err_path);
    // system() returns a wait status, not an exit code, so it has to be unpacked. A shell that did
    // not exit normally, or could not be started, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Bytes 22 56 00 00 (hex) give 0x5622 = 22050. The casts come before the shifts because a byte of
// 0x80 or more shifted by 24 does not fit in an int. The caller must make sure that at + 3 is
// inside the vector.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}
// The result is unsigned: FF FF gives 65535, and read_wav casts it to int16_t to get the sample
// value -1.
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return (uint16_t)(b[at] | b[at + 1] << 8); }

// ok stays false until a usable data chunk has been read; fault holds the reason to print when a
// test asserts on ok.
struct Wav {
    bool ok = false;
    std::string fault;
    uint16_t format = 0, channels = 0, bits = 0, block_align = 0;
    uint32_t rate = 0, byte_rate = 0;
    std::vector<int16_t> samples;  // first channel
};

// A strict reader of the RIFF layout, independent of the mixer's loader.
Wav read_wav(const std::string& path) {
    Wav w;
    const std::vector<uint8_t> b = read_bytes(path);
    // The length test must stand first: it short-circuits the two string comparisons, which would
    // otherwise read past the end of a short or missing file.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        w.fault = "not a RIFF WAVE file";
        return w;
    }
    // The RIFF size field counts what follows its own first 8 bytes, so a 22094-byte file must say
    // 22086. Truncated files and files with stray bytes at the end both fail here. The subtraction
    // cannot wrap, since at least 12 bytes are present.
    if (le32(b, 4) != b.size() - 8) {
        w.fault = "RIFF size does not match the file";
        return w;
    }
    // Sample layout comes from the fmt chunk, so a data chunk met before it is passed over.
    bool have_fmt = false;
    // A chunk header is 8 bytes, a four-letter id and a size; fewer bytes than that at the end
    // stop the walk.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + (long)at, b.begin() + (long)at + 4);
        const uint32_t size = le32(b, at + 4);
        // This bound is checked before any chunk body is read, so the field reads below stay
        // inside the vector.
        if (at + 8 + size > b.size()) {
            w.fault = "chunk '" + id + "' runs past the end";
            return w;
        }
        // The plain PCM layout takes 16 bytes. Longer fmt chunks are accepted and their extra
        // bytes ignored. Offsets start at 8 to step over the chunk header.
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.rate = le32(b, at + 12);
            w.byte_rate = le32(b, at + 16);
            w.block_align = le16(b, at + 20);
            w.bits = le16(b, at + 22);
            have_fmt = true;
        } else if (id == "data" && have_fmt && w.bits == 16 && w.channels > 0) {
            // Stepping by whole blocks keeps the first channel: 16-bit stereo has 4-byte blocks,
            // so samples are taken at 0, 4, 8 and so on. An incomplete block at the end is
            // dropped.
            for (size_t i = 0; i + (size_t)w.block_align <= size; i += w.block_align)
                w.samples.push_back((int16_t)le16(b, at + 8 + i));
            w.ok = true;
        }
        // RIFF chunks are padded to an even length and the size field leaves the pad out: a 5-byte
        // chunk advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!w.ok) w.fault = "no fmt chunk followed by 16-bit data";
    return w;
}

std::string wav_path(const char* name) { return game_dir + "/sound/" + name + ".wav"; }

// Widening to int matters for -32768, whose absolute value does not fit in 16 bits. An empty
// vector gives 0.
int peak_of(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs((int)v));
    return p;
}

TEST(GameSounds, HeadersArePcm16At22050AndLengthsSuitTheirUse) {
    for (const SoundCase& c : sounds) {
        SCOPED_TRACE(c.name);
        const Wav w = read_wav(wav_path(c.name));
        ASSERT_TRUE(w.ok) << w.fault;
        EXPECT_EQ(w.format, 1);  // PCM
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_EQ(w.rate, 22050u);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.block_align, 2 * w.channels);
        // At 22050 Hz this is 44100 bytes a second for mono and 88200 for stereo.
        EXPECT_EQ(w.byte_rate, w.rate * w.block_align);
        // samples holds one channel, so its size counts frames and the division gives seconds for
        // stereo files too.
        const double seconds = (double)w.samples.size() / w.rate;
        EXPECT_GE(seconds, c.min_seconds);
        EXPECT_LE(seconds, c.max_seconds);
    }
}

// Loudness follows the mix plan (music_test.cpp checks it); whatever the
// plan, a sound keeps a decibel of headroom and never reaches full scale.
TEST(GameSounds, PeaksStayADecibelUnderFullScale) {
    for (const SoundCase& c : sounds) {
        SCOPED_TRACE(c.name);
        const Wav w = read_wav(wav_path(c.name));
        ASSERT_TRUE(w.ok) << w.fault;
        const double db = 20.0 * std::log10(peak_of(w.samples) / 32768.0);
        EXPECT_GT(db, -30.0);  // not silent
        EXPECT_LT(db, -0.9);
    }
}

TEST(GameSounds, OneShotsStartAndEndInSilence) {
    for (const SoundCase& c : sounds) {
        if (c.loop) continue;
        SCOPED_TRACE(c.name);
        const Wav w = read_wav(wav_path(c.name));
        ASSERT_TRUE(w.ok) << w.fault;
        // Keeps the index arithmetic on the first and last 8 samples in range and the two groups
        // apart.
        ASSERT_GT(w.samples.size(), 64u);
        const size_t n = w.samples.size();
        // The very ends are silent, and the first and last 8 samples stay
        // within 3% of full scale: no step at either end to click.
        EXPECT_LE(std::abs((int)w.samples[0]), 328);
        // 328 is 1% of 32768, rounded up; the limit of 983 is the 3%.
        EXPECT_LE(std::abs((int)w.samples[n - 1]), 328);
        for (size_t i = 0; i < 8; i++) {
            EXPECT_LE(std::abs((int)w.samples[i]), 983) << "sample " << i;
            EXPECT_LE(std::abs((int)w.samples[n - 1 - i]), 983) << "sample " << n - 1 - i;
        }
    }
}

TEST(GameSounds, ThrustLoopJoinsWithoutClick) {
    const Wav w = read_wav(wav_path("thrust"));
    ASSERT_TRUE(w.ok) << w.fault;
    const std::vector<int16_t>& s = w.samples;
    // Makes front() and back() valid and keeps a tenth of the loop from being zero samples, which
    // rms would divide by.
    ASSERT_GT(s.size(), 1000u);
    int largest_step = 0;
    // The subtraction is done in int, so even a swing from -32768 to 32767 is measured as 65535
    // and does not wrap.
    for (size_t i = 1; i < s.size(); i++) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    const int join = std::abs(s.front() - s.back());
    // The jump from the last sample back to the first is no larger than a
    // step inside the loop, and small in itself.
    EXPECT_LE(join, largest_step);
    EXPECT_LE(join, 983);
    // The loop is a steady roar, not a sound that dies away: its last tenth
    // is about as loud as its first.
    auto rms = [&](size_t from, size_t to) {
        // Root mean square over the half-open range from..to. The squares are summed in double
        // because an int total would soon overflow.
        double sum = 0;
        for (size_t i = from; i < to; i++) sum += (double)s[i] * s[i];
        return std::sqrt(sum / (double)(to - from));
    };
    const size_t tenth = s.size() / 10;
    const double head = rms(0, tenth), tail = rms(s.size() - tenth, s.size());
    // A factor of two either way is about 6 dB.
    EXPECT_GT(tail, head * 0.5);
    EXPECT_LT(tail, head * 2.0);
}

TEST(GameSounds, MixerLoadsEveryFileAtTheGamesDeviceFormat) {
    // Headless by default: the check is about the files, not a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL picks its audio driver during initialisation, so the environment variable has to be set
    // before this call.
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other settings than those requested, so the length check below
    // works from what was really obtained.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    for (const SoundCase& c : sounds) {
        SCOPED_TRACE(c.name);
        // Loading converts the sound to the open device's format, so the mixer must already be
        // open.
        Mix_Chunk* chunk = Mix_LoadWAV(wav_path(c.name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // alen counts bytes: 11025 mono frames on a 16-bit stereo device become 11025 * 2 * 2 =
        // 44100.
        const Wav w = read_wav(wav_path(c.name));
        // At the file's own rate the mixer only widens it to the device's
        // channels: every sample arrives, none is added.
        if (rate == 22050 && format == AUDIO_S16LSB)
            EXPECT_EQ(chunk->alen, (Uint32)(w.samples.size() * channels * 2));
        else
            EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    }
    // Teardown runs in reverse: chunks are freed in the loop, then the mixer closes, then SDL
    // shuts down.
    Mix_CloseAudio();
    SDL_Quit();
}

std::string sound_tool() { return "'" + tools_dir + "/vexorb-sound'"; }

TEST(SoundRecipes, SmallRecipeRendersAsWritten) {
    TempDir scratch;
    const std::string dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    // The same tone named in Hz and as a note, at two peak settings.
    write_text_file(dir + "/hz.recipe", "length 0.5\nvoice sine\n  pitch 440\nend\n");
    // Differs from the first recipe in two ways, the spelling of the pitch and an explicit peak,
    // so one comparison covers both features.
    write_text_file(dir + "/note.recipe", "length 0.5\npeak -6\nvoice sine\n  pitch A4\nend\n");
    std::string err;
    ASSERT_EQ(run(sound_tool() + " " + dir + "/hz.recipe " + dir + "/hz.wav", err, dir), 0) << err;
    ASSERT_EQ(run(sound_tool() + " " + dir + "/note.recipe " + dir + "/note.wav", err, dir), 0) << err;
    const Wav hz = read_wav(dir + "/hz.wav"), note = read_wav(dir + "/note.wav");
    ASSERT_TRUE(hz.ok) << hz.fault;
    ASSERT_TRUE(note.ok) << note.fault;
    // Half a second at 22050 Hz.
    EXPECT_EQ(hz.samples.size(), 11025u);
    // 32767 * 10^(-3/20) is about 23197.3, and with -6 in place of -3 it is about 16422.4.
    EXPECT_EQ(peak_of(hz.samples), 23197);    // -3 dBFS, the default
    EXPECT_EQ(peak_of(note.samples), 16422);  // -6 dBFS
    int rises = 0;
    // A step from negative to non-negative happens once per cycle, so rises counts cycles. The
    // scaled comparison allows 2 units because rounding both files can add up to about 0.5 * 1.41
    // + 0.5 = 1.2.
    for (size_t i = 1; i < hz.samples.size(); i++) {
        if (hz.samples[i - 1] < 0 && hz.samples[i] >= 0) rises++;
        // A4 is 440 Hz: the note's samples are the tone's at a lower level.
        EXPECT_NEAR(note.samples[i] * (23197.0 / 16422.0), hz.samples[i], 2.0) << "sample " << i;
    }
    EXPECT_NEAR(rises, 220, 1);  // 440 cycles a second for half a second
}

TEST(SoundRecipes, MalformedRecipeNamesFileAndLineAndWritesNothing) {
    struct Bad {
        const char* text;
        int line;
        const char* says;
    };
    // Lines are counted from 1, blank and comment lines included. Some faults belong to a whole
    // block: a missing 'end' and a late start are reported at the line that opens the voice, not
    // where the text stops or the 'at' stands.
    const Bad cases[] = {
        {"length 0.2\nvoice sine\n  pich 440\nend\n", 3, "unknown voice setting 'pich'"},
        {"length 0.2\nvoice sqaure\nend\n", 2, "unknown wave"},
        {"length 0.2\n\nvoice sine\n  pitch 440\n", 3, "no 'end'"},
        {"length 0.2\nvoice sine\n  volume 0:1 0.1:0.5 0.05:0\nend\n", 3, "times must rise"},
        {"length abc\n", 1, "not a number"},
        {"# no length\nvoice noise\nend\n", 3, "no 'length'"},
        {"length 0.2\nend\n", 2, "'end' without 'voice'"},
        {"length 0.2\nvoice saw\n  pitch H4\nend\n", 3, "not a note name"},
        {"length 0.2\nvoice square\n  duty 1.5\nend\n", 3, "duty"},
        {"length 0.2\nvoice noise\n  at 0.3\nend\n", 2, "starts after the end"},
    };
    TempDir scratch;
    const std::string dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string recipe = dir + "/bad.recipe", wav = dir + "/bad.wav";
        write_text_file(recipe, c.text);
        // Clears any output of the previous case, so a file found afterwards must come from this
        // run.
        std::remove(wav.c_str());
        std::string err;
        EXPECT_NE(run(sound_tool() + " " + recipe + " " + wav, err, dir), 0);
        // The closing colon makes the number match in full: ':3:' is not found in ':30:'.
        EXPECT_NE(err.find(recipe + ":" + std::to_string(c.line) + ":"), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(file_exists(wav));
    }
    std::string err;
    // A recipe that cannot be opened has no line to point at, so just its name is looked for.
    EXPECT_NE(run(sound_tool() + " " + dir + "/missing.recipe " + dir + "/x.wav", err, dir), 0);
    EXPECT_NE(err.find("missing.recipe"), std::string::npos) << err;
}

// Takes the strongest channel instead of a weighted luminance, so pure blue counts as 255 and a
// dark limit holds for each channel separately.
int brightest_channel(uint32_t c) { return std::max((int)(c >> 16), std::max((int)(c >> 8 & 0xFF), (int)(c & 0xFF))); }

// Rows run from y0 up to but not including y1, and the range must not be empty. For rows 10 to 89
// of a 320-wide picture there are 25600 pixels, so a share above 0.15 means more than 3840 bright
// ones.
double share_brighter_than(const Picture& p, int y0, int y1, int level) {
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < p.w; x++) n += brightest_channel(p.at(x, y)) > level;
    return (double)n / ((y1 - y0) * p.w);
}

class TitlePictures : public ::testing::Test {
protected:
    // GoogleTest skips the test body when an ASSERT fails in SetUp, so the tests below can count
    // on both pictures being loaded.
    void SetUp() override {
        ASSERT_TRUE(load_picture(game_dir + "/graphics/tittle.pcx", title)) << IMG_GetError();
        ASSERT_TRUE(load_picture(game_dir + "/graphics/zandorf.pcx", logo)) << IMG_GetError();
    }
    Picture title, logo;
};

TEST_F(TitlePictures, BothAre320By240) {
    EXPECT_EQ(title.w, 320);
    EXPECT_EQ(title.h, 240);
    EXPECT_EQ(logo.w, 320);
    EXPECT_EQ(logo.h, 240);
}

TEST_F(TitlePictures, TitleLeavesTheMenuBandDark) {
    ASSERT_EQ(title.h, 240);
    int worst = 0;
    for (int y = 160; y < 240; y++)
        for (int x = 0; x < title.w; x++) worst = std::max(worst, brightest_channel(title.at(x, y)));
    EXPECT_LE(worst, 40);
}

TEST_F(TitlePictures, TitleUpperPartIsOpaqueAndCarriesTheLogo) {
    ASSERT_EQ(title.h, 240);
    // Black is the colour key: a black pixel in the picture would show the
    // demo through a hole.
    int holes = 0;
    // A hole is exactly 0x000000; a nearly black 0x000001 does not count.
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < title.w; x++) holes += title.at(x, y) == 0;
    EXPECT_EQ(holes, 0);
    // The name is drawn large and bright near the top.
    EXPECT_GT(share_brighter_than(title, 10, 90, 150), 0.15);
}

TEST_F(TitlePictures, LogoLeavesThePresentsLineClear) {
    ASSERT_EQ(logo.h, 240);
    // "PRESENTS" is printed at y = 176 in 8-pixel-high letters.
    int worst = 0;
    // The letters fill rows 176 to 183; the range adds 8 clear rows above and below them.
    for (int y = 168; y < 192; y++)
        for (int x = 0; x < logo.w; x++) worst = std::max(worst, brightest_channel(logo.at(x, y)));
    EXPECT_LE(worst, 24);
    // ...and the studio's name stands above it, centred.
    EXPECT_GT(share_brighter_than(logo, 100, 160, 150), 0.08);
    // Tracks the outermost bright columns. Columns 40 and 279 have their middle at 159.5; anything
    // from 152 to 168 passes.
    int left = logo.w, right = -1;
    for (int y = 0; y < 168; y++)
        for (int x = 0; x < logo.w; x++)
            if (brightest_channel(logo.at(x, y)) > 150) left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR((left + right) / 2.0, 160.0, 8.0);
}

TEST_F(TitlePictures, ReadmeCopiesShowTheBuiltPictures) {
    Picture title_png, logo_png;
    ASSERT_TRUE(load_picture(source_dir + "/docs/art/title.png", title_png)) << IMG_GetError();
    ASSERT_TRUE(load_picture(source_dir + "/docs/art/logo.png", logo_png)) << IMG_GetError();
    // Decoded colours are compared, not file bytes, since a PNG and a PCX of the same picture
    // differ on disk.
    EXPECT_TRUE(title_png.px == title.px) << "docs/art/title.png is stale: build the title_docs target";
    EXPECT_TRUE(logo_png.px == logo.px) << "docs/art/logo.png is stale: build the title_docs target";
}

std::string title_tool() { return "'" + tools_dir + "/vexorb-title'"; }

TEST(TitleSources, MalformedSourcesNameFileAndLine) {
    struct Bad {
        const char* file;  // which source is replaced
        const char* text;
        int line;
        const char* says;
    };
    const Bad cases[] = {
        {"letters.txt", "glyph V\n##..##\n#x..##\nend\n", 3, "only # . / \\"},
        {"letters.txt", "# two\n\nglyph V\n##..##\n##.##\nend\n", 5, "not as wide"},
        {"letters.txt", "glyph V\n##\n##\n", 1, "no 'end'"},
        // A lone diagonal touches nothing solid, so neither half can be chosen.
        {"letters.txt", "glyph V\n....\n./..\n....\nend\n", 3, "which half"},
        {"letters.txt", "glyph VX\n##\nend\n", 1, "one character"},
        {"sprites.txt", "colour a 1 2 3\nsprite ship\naa\nab\nend\n", 4, "'b' is not in the legend"},
        {"sprites.txt", "colour a 1 2 300\n", 1, "0..255"},
    };
    TempDir scratch;
    const std::string dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* name : {"letters.txt", "sprites.txt"})
            write_text_file(dir + "/" + name, read_text_file(source_dir + "/data/title/" + name));
        // Must follow the copying above, which restores both good sources, so that one broken file
        // at a time is tested.
        write_text_file(dir + "/" + c.file, c.text);
        std::string err;
        // The same folder serves as source and output, so a picture written in spite of the error
        // would show up beside the sources.
        EXPECT_NE(run(title_tool() + " " + dir + " " + dir, err, dir), 0);
        const std::string where = dir + "/" + c.file + ":" + std::to_string(c.line) + ":";
        EXPECT_NE(err.find(where), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(file_exists(dir + "/tittle.pcx"));
    }
    // Good sources that lack a letter the logos spell are refused too.
    write_text_file(dir + "/letters.txt", "glyph V\n##\nend\n");
    // The last case left a broken sprites.txt behind; without this copy the tool could complain
    // about that file instead of the missing letter.
    write_text_file(dir + "/sprites.txt", read_text_file(source_dir + "/data/title/sprites.txt"));
    std::string err;
    EXPECT_NE(run(title_tool() + " " + dir + " " + dir, err, dir), 0);
    EXPECT_NE(err.find("glyph 'E' is missing"), std::string::npos) << err;
}

TEST(DataBuild, ToolsGiveTheSameBytesOnEveryRun) {
    TempDir scratch_a, scratch_b;
    const std::string a = scratch_a.path(), b = scratch_b.path();
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    std::string err;
    for (const std::string& dir : {a, b}) {
        for (const SoundCase& c : sounds) {
            const std::string cmd = sound_tool() + " " + source_dir + "/data/sound/" + c.name + ".recipe " +
                                    dir + "/" + c.name + ".wav --plan " + source_dir + "/data/sound/mix.txt";
            ASSERT_EQ(run(cmd, err, dir), 0) << err;
        }
        ASSERT_EQ(run(title_tool() + " " + source_dir + "/data/title " + dir, err, dir), 0) << err;
    }
    for (const SoundCase& c : sounds) {
        const std::string file = std::string(c.name) + ".wav";
        const std::vector<uint8_t> first = read_bytes(a + "/" + file);
        ASSERT_FALSE(first.empty()) << file;
        EXPECT_TRUE(first == read_bytes(b + "/" + file)) << file;
        EXPECT_TRUE(first == read_bytes(game_dir + "/sound/" + file)) << file << " differs from the build";
    }
    for (const char* file : {"tittle.pcx", "zandorf.pcx"}) {
        const std::vector<uint8_t> first = read_bytes(a + "/" + file);
        ASSERT_FALSE(first.empty()) << file;
        EXPECT_TRUE(first == read_bytes(b + "/" + file)) << file;
        EXPECT_TRUE(first == read_bytes(game_dir + "/graphics/" + file)) << file << " differs from the build";
    }
}

}  // namespace
