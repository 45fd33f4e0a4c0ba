// SPDX-License-Identifier: GPL-3.0-or-later
// The music and the mix: every piece decodes with the game's own mixer and
// loops without a click, every sound and piece lies within 1.5 dB of the
// mix plan as the mixer decodes it, scores render as written, faulty
// scores are told by file and line, and every shipped level has its piece.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "libsound/loudness.h"
#include "libsound/mix_plan.h"
#include "libsound/ogg_write.h"
#include "support/temp_dir.h"

namespace {

const std::string source_dir = VEXORB_SOURCE_DIR;
const std::string game_dir = VEXORB_GAME_DIR;
const std::string tools_dir = VEXORB_TOOLS_DIR;

const char* const pieces[] = {"title", "outer", "mines", "works", "heart"};
const char* const effects[] = {"start",     "shipshot", "shot",   "switch", "takeball",
                               "explosion", "enemyhit", "thrust", "fuel"};

// The mixer opened as the game opens it, on the dummy driver.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
        ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }
    // The left channel of a file as the mixer decodes it, in -1..1.
    std::vector<double> decode(const std::string& path) {
        std::vector<double> out;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (chunk == nullptr) return out;
        const Sint16* s = (const Sint16*)chunk->abuf;
        for (Uint32 i = 0; i + (Uint32)channels <= chunk->alen / 2; i += (Uint32)channels)
            out.push_back(s[i] / 32768.0);
        Mix_FreeChunk(chunk);
        return out;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
};

std::string piece_path(const char* name) { return game_dir + "/music/" + name + ".ogg"; }

TEST_F(Mixer, PiecesDecodeLastOneToTwoMinutesAndLoopWithoutAClick) {
    ASSERT_EQ(rate, 22050);
    for (const char* name : pieces) {
        SCOPED_TRACE(name);
        const std::vector<double> s = decode(piece_path(name));
        ASSERT_GT(s.size(), 1000u);
        const double seconds = (double)s.size() / rate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
        // The step from the last sample round to the first is no bigger
        // than the music's own steps mostly are.
        std::vector<double> steps;
        for (size_t i = 1; i < s.size(); i++) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + (long)(steps.size() * 99 / 100), steps.end());
        const double usual = steps[steps.size() * 99 / 100];
        const double seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, usual) << "seam step " << seam << ", 99% of steps under " << usual;
        // And the loop does not jump in level either: the last and first
        // 50 ms are alike in loudness.
        const size_t edge = (size_t)rate / 20;
        double head = 0, tail = 0;
        for (size_t i = 0; i < edge; i++) {
            head += s[i] * s[i];
            tail += s[s.size() - 1 - i] * s[s.size() - 1 - i];
        }
        EXPECT_LT(std::fabs(10.0 * std::log10((head + 1e-12) / (tail + 1e-12))), 12.0);
    }
}

TEST_F(Mixer, EverySoundAndPieceLiesWithinItsPlanAndNoneClips) {
    MixPlan plan;
    std::string error;
    ASSERT_TRUE(mix_plan_load(source_dir + "/data/sound/mix.txt", plan, error)) << error;
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* e : effects) files.push_back({e, game_dir + "/sound/" + e + ".wav"});
    for (const char* p : pieces) files.push_back({p, piece_path(p)});
    for (const auto& f : files) {
        SCOPED_TRACE(f.first);
        ASSERT_EQ(plan.loudness_db.count(f.first), 1u);
        const std::vector<double> s = decode(f.second);
        const Loudness m = measure_loudness(s, rate);
        EXPECT_NEAR(m.loudness_db, plan.loudness_db[f.first], MIX_TOLERANCE_DB);
        EXPECT_LT(m.peak_db, -0.05);  // under full scale: it never clips
    }
    // What the plan stands for: the explosion loudest, the engine and the
    // refill the quietest effects, and the music under all the others.
    const double explosion = plan.loudness_db["explosion"];
    for (const auto& p : plan.loudness_db)
        if (p.first != "explosion") EXPECT_LT(p.second, explosion) << p.first;
    for (const char* quiet : {"thrust", "fuel"})
        for (const char* e : effects)
            if (std::string(e) != "thrust" && std::string(e) != "fuel")
                EXPECT_LT(plan.loudness_db[quiet], plan.loudness_db[e]) << quiet << " " << e;
    for (const char* p : pieces)
        for (const char* e : {"start", "shipshot", "shot", "takeball", "explosion", "enemyhit"})
            EXPECT_LT(plan.loudness_db[p], plan.loudness_db[e]) << p << " " << e;
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a command; returns its exit status and leaves its stderr in err.
int run(const std::string& command, std::string& err, const std::string& scratch) {
    const std::string err_path = scratch + "/stderr.txt";
    const int status = std::system((command + " 2>'" + err_path + "' >/dev/null").c_str());
    err = read_text_file(err_path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string music_tool() { return "'" + tools_dir + "/vexorb-music'"; }

// The same score gives the same bytes: a small one that uses every
// feature twice over, and the shortest shipped piece against the build.
TEST(Scores, RenderingGivesTheSameBytesEveryTimeAndAsTheBuild) {
    TempDir scratch;
    const std::string dir = scratch.path();
    write_text_file(dir + "/plan.txt", "every -20\nworks -22\n");
    write_text_file(dir + "/every.score",
                    "tempo 140\nbar 8\n"
                    "instrument pad\n  wave saw\n  detune 9\n  lowpass 0:400 0.5:2000 q 2\n  release 0.2\n"
                    "  echo 3 0.5 0.4\nend\n"
                    "instrument tom\n  wave sine\n  bend 0:5 0.1:0\n  decay 0.2\n  drive 2\nend\n"
                    "instrument hat\n  wave noise\n  decay 0.03\n  highpass 6000\n  seed 77\nend\n"
                    "pattern p\n  pad | C4+E4+G4 - - - . . A3+C4 - |\n  tom | C3 . G2:0.6 . C3 . . . |\n"
                    "  hat | x x:0.4 x x:0.4 x x:0.4 x x:0.6 |\nend\nsong p p+3 p-2\n");
    std::string err;
    for (const char* out : {"a.ogg", "b.ogg"})
        ASSERT_EQ(run(music_tool() + " render " + dir + "/every.score " + dir + "/" + out + " --plan " + dir +
                          "/plan.txt",
                      err, dir),
                  0)
            << err;
    const std::vector<uint8_t> a = read_bytes(dir + "/a.ogg");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == read_bytes(dir + "/b.ogg"));
    const std::string cmd = music_tool() + " render " + source_dir + "/data/music/works.score " + dir +
                            "/works.ogg --plan " + source_dir + "/data/sound/mix.txt";
    ASSERT_EQ(run(cmd, err, dir), 0) << err;
    const std::vector<uint8_t> made = read_bytes(dir + "/works.ogg");
    ASSERT_GT(made.size(), 1000u);
    EXPECT_TRUE(made == read_bytes(piece_path("works"))) << "differs from the build";
}

// Renders a small score through the tool and decodes it.
std::vector<double> render_small(const std::string& dir, const std::string& score) {
    write_text_file(dir + "/small.score", score);
    write_text_file(dir + "/plan.txt", "small -20\n");
    std::string err;
    EXPECT_EQ(run(music_tool() + " render " + dir + "/small.score " + dir + "/small.ogg --plan " + dir +
                      "/plan.txt",
                  err, dir),
              0)
        << err;
    std::vector<double> s;
    int rate = 0;
    EXPECT_TRUE(ogg_decode(dir + "/small.ogg", s, rate, err)) << err;
    EXPECT_EQ(rate, 22050);
    return s;
}

double rms(const std::vector<double>& s, double from, double to) {
    const size_t a = (size_t)(from * 22050), b = std::min(s.size(), (size_t)(to * 22050));
    double sum = 0;
    for (size_t i = a; i < b; i++) sum += s[i] * s[i];
    return std::sqrt(sum / (double)std::max<size_t>(1, b - a));
}

TEST(Scores, SmallScoreRendersAsWrittenAndItsTailComesRoundToTheStart) {
    TempDir scratch;
    const std::string dir = scratch.path();
    // Two steps a beat at 120: a step is 0.25 s. A4 held two steps, two rests.
    const std::string head = "tempo 120\nsteps 2\nbar 2\ninstrument tone\n  wave sine\n  release 0.3\nend\n";
    std::vector<double> s = render_small(dir, head + "pattern p\n  tone | A4 - | . . |\nend\nsong p\n");
    ASSERT_EQ(s.size(), 22050u);
    int rises = 0;
    for (size_t i = 1; i < 11025; i++)
        if (s[i - 1] < 0 && s[i] >= 0) rises++;
    EXPECT_NEAR(rises, 220, 2);  // 440 Hz for half a second
    EXPECT_GT(rms(s, 0.05, 0.45), 0.05);
    EXPECT_GT(rms(s, 0.5, 0.75), 0.001);  // the release
    EXPECT_LT(rms(s, 0.85, 1.0), 0.002);  // then silence
    // The same note on the last step: its release rings on over the start.
    s = render_small(dir, head + "pattern p\n  tone | . . | . E5 |\nend\nsong p\n");
    ASSERT_EQ(s.size(), 22050u);
    EXPECT_GT(rms(s, 0.0, 0.2), 0.001);
    EXPECT_LT(rms(s, 0.35, 0.7), 0.002);
    EXPECT_GT(rms(s, 0.8, 0.95), 0.05);
    // A transposed pattern and a sharp: C#5 is C5 a semitone up.
    s = render_small(dir, head + "pattern p\n  tone | C5 - | C#5 - |\nend\nsong p-1 p+0\n");
    ASSERT_EQ(s.size(), 44100u);
    rises = 0;
    for (size_t i = 22050 + 11025 + 1000; i < 44100 - 1000; i++)
        if (s[i - 1] < 0 && s[i] >= 0) rises++;
    EXPECT_NEAR(rises / (9025.0 / 22050.0), 554.37, 4.0);
}

TEST(Scores, FaultyScoreNamesFileAndLineAndWritesNothing) {
    const std::string ok_head = "tempo 100\nbar 4\ninstrument a\n  wave saw\nend\n";
    struct Bad {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {ok_head + "pattern p\n  a | C4 - - - |\nend\n", 8, "no 'song'"},
        {ok_head + "pattern p\n  b | C4 - - - |\nend\nsong p\n", 7, "unknown instrument 'b'"},
        {ok_head + "pattern p\n  a | C4 - - |\nend\nsong p\n", 7, "not at the end of a bar"},
        {ok_head + "pattern p\n  a | H4 - - - |\nend\nsong p\n", 7, "'H4' is not a note"},
        {ok_head + "pattern p\n  a | - . . . |\nend\nsong p\n", 7, "holds no note"},
        {ok_head +
             "pattern p\n  a | C4 . . . | . . . . | . . . . |\n  a | E4 . . . | . . . . |\nend\nsong p\n",
         8, "do not fit"},
        {ok_head + "pattern p\n  a | C4 . . . |\nend\nsong q\n", 9, "unknown pattern 'q'"},
        {ok_head + "pattern p\n  a | C4 . . . |\n", 6, "no 'end'"},
        {"tempo 1000\n", 1, "tempo must lie"},
        {"instrument a\n  wave bell\nend\n", 2, "wave"},
        {"instrument a\n  echo 3 1.5 0.2\nend\n", 2, "echo feedback"},
        {"instrument a\n  at 0.5\nend\n", 2, "set by the notes"},
        {ok_head + "pattern p\n  a | C4:3 . . . |\nend\nsong p\n", 7, "velocity"},
    };
    TempDir scratch;
    const std::string dir = scratch.path();
    write_text_file(dir + "/plan.txt", "bad -20\n");
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        write_text_file(dir + "/bad.score", c.text);
        std::string err;
        EXPECT_EQ(run(music_tool() + " render " + dir + "/bad.score " + dir + "/bad.ogg --plan " + dir +
                          "/plan.txt",
                      err, dir),
                  1);
        EXPECT_NE(err.find(dir + "/bad.score:" + std::to_string(c.line) + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(file_exists(dir + "/bad.ogg"));
    }
}

// Every level of every shipped pack has its row, naming a piece that exists.
TEST(MusicTableSource, EveryShippedLevelHasAPiece) {
    std::map<std::string, std::string> rows;
    std::ifstream table(source_dir + "/data/music/pieces.txt");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream w(line.substr(0, line.find('#')));
        std::string kind, name, piece;
        if (w >> kind >> name >> piece && kind == "map") rows[name] = piece;
    }
    DIR* packs = opendir((source_dir + "/data/packs").c_str());
    ASSERT_NE(packs, nullptr);
    int levels = 0;
    while (dirent* e = readdir(packs)) {
        const std::string file = e->d_name;
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".txt") != 0) continue;
        std::ifstream pack(source_dir + "/data/packs/" + file);
        while (std::getline(pack, line)) {
            std::istringstream w(line);
            std::string key, map;
            if (!(w >> key >> map) || key != "map") continue;
            levels++;
            ASSERT_EQ(rows.count(map), 1u) << file << ": " << map << " has no row in data/music/pieces.txt";
            EXPECT_TRUE(file_exists(source_dir + "/data/music/" + rows[map] + ".score")) << map;
        }
    }
    closedir(packs);
    EXPECT_GE(levels, 37);
    // The game's copy carries the rock of every terrain set's cells too.
    const std::string built = read_text_file(game_dir + "/music/pieces.txt");
    for (const char* row : {"map first-light.map outer", "cell 38 outer", "map works-press.map works"})
        EXPECT_NE(built.find(row), std::string::npos) << row;
}

}  // namespace
