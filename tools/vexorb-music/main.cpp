// SPDX-License-Identifier: GPL-3.0-or-later
// The game's music and the checks of its mix:
//   vexorb-music render SCORE OUT.ogg --plan MIX.txt
//   vexorb-music check MIX.txt REPORT.txt FILE...
//   vexorb-music picture FILE WAVE.png SPECTRUM.png
//   vexorb-music table PIECES.txt TERRAIN.txt OUT.txt
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/png_write.h"
#include "libsound/mix_plan.h"
#include "libsound/ogg_write.h"
#include "libsound/plan_level.h"
#include "libsound/score.h"
#include "libsound/sound_picture.h"
#include "libsound/synth.h"
#include "libsound/wav_write.h"
#include "util/command_line.h"
#include "util/file_replace.h"
#include "util/regular_file.h"

namespace {

// Runs one of four jobs chosen by the first word of the command line. render turns a score into
// samples, brings them to the planned loudness and encodes them; check reads finished files back
// and compares them with the same plan, both finding a file's planned figure by the name
// plan_name_of gives. table joins two text files into the rows the game looks up, and picture
// draws a sound. Output files are built whole in memory and go through write_bytes, so a job that
// fails earlier writes nothing.
const char* const usage_text =
    "usage: vexorb-music render SCORE OUT.ogg --plan MIX.txt\n"
    "       vexorb-music check MIX.txt REPORT.txt FILE.wav|FILE.ogg...\n"
    "       vexorb-music picture FILE.wav|FILE.ogg WAVE.png SPECTRUM.png\n"
    "       vexorb-music table PIECES.txt TERRAIN.txt OUT.txt\n";

// The length is compared first because s.size() - n is unsigned and would wrap round for a string
// shorter than the tail.
bool ends_with(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The callback reports failure when fwrite takes fewer bytes than it was given. An empty vector
// counts as a success and gives an empty file, so a caller for whom empty means failure has to
// test for it first.
bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string failed;
    if (replace_file_stream(
            path, [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); },
            "wb", &failed))
        return true;
    std::fprintf(stderr, "%s: cannot be written: %s\n", failed.c_str(), std::strerror(errno));
    return false;
}

// A finished sound or piece, as the game will play it.
bool read_sound(const std::string& path, std::vector<double>& samples, int& rate) {
    std::string error;
    // The ending alone picks the reader, and its case matters: any name that does not end in
    // ".ogg" is read as WAV.
    const bool ok = ends_with(path, ".ogg") ? ogg_decode(path, samples, rate, error)
                                            : wav_read(path, samples, rate, error);
    if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return ok;
}

int render(const std::string& score_path, const std::string& out, const std::string& plan_path) {
    Score score;
    std::string error;
    if (!score_load(score_path, score, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<double> mix = score_render(score);
    // Measured before plan_level gets hold of the mix, because this is the loudness of the score
    // as written, which the last message shows beside the plan.
    const double rendered_db = measure_loudness(mix, SOUND_RATE).loudness_db;
    Loudness measured;
    double plan_db = 0.0;
    // The key into the mix plan, and also the title stored in the Ogg file when the score has
    // none.
    const std::string name = plan_name_of(score_path);
    if (!plan_level(plan_path, name, mix, measured, plan_db, error)) {
        std::fprintf(stderr, "%s: %s\n", score_path.c_str(), error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = ogg_encode(mix, SOUND_RATE, score.title.empty() ? name : score.title);
    // No bytes at all is how the encoder's refusal shows; write_bytes would accept them and leave
    // an empty file.
    if (bytes.empty()) {
        std::fprintf(stderr, "%s: the Vorbis encoder refused the settings\n", out.c_str());
        return 1;
    }
    if (!write_bytes(out, bytes)) return 1;
    std::printf("%s: %.1f s, %zu bytes, loudness %.1f dB (plan %.1f; as written %.1f), peak %.1f dBFS\n",
                name.c_str(), score.seconds(), bytes.size(), measured.loudness_db, plan_db, rendered_db,
                measured.peak_db);
    return 0;
}

// Measures every finished file against the plan; the report is written
// only when all of them lie within the tolerance and none clips.
int check(const std::string& plan_path, const std::string& report_path,
          const std::vector<std::string>& files) {
    MixPlan plan;
    std::string error;
    if (!mix_plan_load(plan_path, plan, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string report = "# name, planned and measured loudness (dB), peak (dBFS), length (s)\n";
    // A file that misses its plan clears this and the loop goes on, so one run names all such
    // files. A file that cannot be read ends the run at once.
    bool ok = true;
    for (const std::string& file : files) {
        std::vector<double> samples;
        int rate = 0;
        if (!read_sound(file, samples, rate)) return 1;
        const std::string name = plan_name_of(file);
        // find keeps a missing name apart from a planned 0 dB; indexing with [] would add the name
        // with 0.
        const auto it = plan.loudness_db.find(name);
        if (it == plan.loudness_db.end()) {
            std::fprintf(stderr, "%s: the mix plan %s has no loudness for '%s'\n", file.c_str(),
                         plan_path.c_str(), name.c_str());
            ok = false;
            continue;
        }
        const Loudness m = measure_loudness(samples, rate);
        char line[200];
        // The cast keeps the fraction of a second: 66150 samples at a rate of 44100 give 1.50,
        // where whole-number division would give 1.
        std::snprintf(line, sizeof line, "%-10s %6.1f %6.1f %6.1f %7.2f\n", name.c_str(), it->second,
                      m.loudness_db, m.peak_db, (double)samples.size() / rate);
        report += line;
        // Too loud and too quiet both count. With the 1.5 dB that the help text gives, a plan of
        // -20.0 accepts -21.2 and refuses -21.8. The message keeps the sign, so it shows which way
        // to correct.
        if (std::fabs(m.loudness_db - it->second) > MIX_TOLERANCE_DB) {
            std::fprintf(stderr, "%s: loudness %.1f dB, %.1f dB from its plan of %.1f (at most %.1f)\n",
                         file.c_str(), m.loudness_db, m.loudness_db - it->second, it->second,
                         MIX_TOLERANCE_DB);
            ok = false;
        }
        // The limit sits just under full scale: a peak of -0.01 dBFS already counts as clipping,
        // -0.02 does not. This test is separate from the loudness test, so one file can draw both
        // messages.
        if (m.peak_db >= -0.01) {
            std::fprintf(stderr, "%s: peak %.2f dBFS: it clips\n", file.c_str(), m.peak_db);
            ok = false;
        }
    }
    if (!ok) return 1;
    std::fputs(report.c_str(), stdout);
    return write_bytes(report_path, std::vector<uint8_t>(report.begin(), report.end())) ? 0 : 1;
}

// The game's table of pieces: the map rows as written, and every terrain
// cell of a rock set with the piece of its set, so the game needs no
// terrain vocabulary to find the rock a map mostly uses.
int table(const std::string& source, const std::string& terrain, const std::string& out) {
    std::string source_text, terrain_text;
    if (!read_regular_file(source, source_text)) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", source.c_str(), file_error_text(errno));
        return 1;
    }
    std::istringstream in(source_text);
    // Scores are looked for beside the source: "data/music/pieces.txt" gives "data/music/".
    // Without a slash, rfind returns npos, adding 1 wraps it to 0, and the folder is empty,
    // meaning the current directory.
    const std::string folder = source.substr(0, source.rfind('/') + 1);
    // From rock set to piece. It is gathered over the whole source before a cell row is written,
    // so the order of the rock lines does not matter, and a later line for the same set replaces
    // the earlier one.
    std::map<std::string, std::string> rock_piece;
    std::string text =
        "# Made by the build from data/music/pieces.txt and data/art/terrain.txt:\n"
        "# map FILE PIECE, and cell N PIECE for the rock of each terrain cell.\n";
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // the file.
        number++;
        // Without a '#', find returns npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind, name, piece, extra;
        if (!(words >> kind)) continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        // Exactly three words are allowed: reading a fourth must fail, and the first must be "map"
        // or "rock".
        if (!(words >> name >> piece) || (words >> extra) || (kind != "map" && kind != "rock")) {
            std::fprintf(stderr, "%sexpected 'map FILE PIECE' or 'rock SET PIECE'\n", where.c_str());
            return 1;
        }
        std::string score_text;
        // The score is read just to prove that the piece exists; its text is not used. A misspelt
        // piece thus fails here and not when the game looks for it.
        if (!read_regular_file(folder + piece + ".score", score_text)) {
            std::fprintf(stderr, "%sthere is no piece '%s' (%s%s.score)\n", where.c_str(), piece.c_str(),
                         folder.c_str(), piece.c_str());
            return 1;
        }
        if (kind == "map")
            text += "map " + name + " " + piece + "\n";
        else
            rock_piece[name] = piece;
    }
    if (!read_regular_file(terrain, terrain_text)) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", terrain.c_str(), file_error_text(errno));
        return 1;
    }
    std::istringstream cells(terrain_text);
    std::map<std::string, bool> seen;
    while (std::getline(cells, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string cell, set;
        // Only lines that start with an all-digit word followed by a second word describe a cell
        // here; other lines of the vocabulary are passed over without a message.
        if (!(words >> cell >> set) || cell.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto it = rock_piece.find(set);
        // A set that no rock line names gets no row. With "rock cave storm" in the source, a
        // terrain line "12 cave" becomes "cell 12 storm".
        if (it == rock_piece.end()) continue;
        text += "cell " + cell + " " + it->second + "\n";
        seen[set] = true;
    }
    // A rock line whose set matched no cell would have no effect, which points to a misspelt name,
    // so it stops the job before the table is written. Looking up an unseen set with [] yields
    // false, as wanted.
    for (const auto& rock : rock_piece)
        if (!seen[rock.first]) {
            std::fprintf(stderr, "%s: rock set '%s' has no cell in %s\n", source.c_str(), rock.first.c_str(),
                         terrain.c_str());
            return 1;
        }
    return write_bytes(out, std::vector<uint8_t>(text.begin(), text.end())) ? 0 : 1;
}

int picture(const std::string& in, const std::string& wave_png, const std::string& spectrum_png) {
    std::vector<double> samples;
    int rate = 0;
    if (!read_sound(in, samples, rate)) return 1;
    // The two pictures are written one after the other, so when the second fails the first is
    // already in place.
    if (!write_bytes(wave_png, png_encode(waveform_picture(samples, rate)))) return 1;
    if (!write_bytes(spectrum_png, png_encode(spectrogram_picture(samples, rate)))) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // line keeps the address of this string, so it must exist before line is built and stay alive
    // through the parse.
    std::string plan;
    CommandLine line{"vexorb-music",
                     usage_text,
                     "render: synthesises a score into Ogg Vorbis at its loudness in the mix plan.\n"
                     "check: measures finished sounds and pieces against the plan; fails when one lies\n"
                     "  more than 1.5 dB from it or clips, else writes the figures to REPORT.txt.\n"
                     "picture: draws a sound's waveform and spectrogram.\n"
                     "table: writes the game's table of which level plays which piece.\n",
                     {{"plan", 0, &plan, nullptr}},
                     ""};
    std::vector<std::string> words;
    if (int read = command_line_read(line, argc, argv, words); read != COMMAND_GO_ON) return read;
    if (words.empty()) return command_line_error(line, "missing the command");
    const std::string& command = words[0];
    // A plan given to another command is refused, not ignored. The test comes before the command
    // is recognised, so an unknown command with --plan gets this message.
    if (command != "render" && !plan.empty()) return command_line_error(line, "--plan is for render");
    if (command == "render") {
        // The counts include the command word, which stays in words[0]: 3 means render and its two
        // files.
        if (int bad = command_line_expect(line, words, 3, 3, "SCORE or OUT.ogg"); bad != COMMAND_GO_ON)
            return bad;
        if (plan.empty()) return command_line_error(line, "render needs --plan MIX.txt");
        return render(words[1], words[2], plan);
    }
    if (command == "check") {
        // (size_t)-1 is the largest size_t, so there is in effect no upper limit. The minimum of 4
        // is the command, the plan, the report and one file to measure.
        if (int bad = command_line_expect(line, words, 4, (size_t)-1, "MIX.txt, REPORT.txt or a FILE");
            bad != COMMAND_GO_ON)
            return bad;
        return check(words[1], words[2], std::vector<std::string>(words.begin() + 3, words.end()));
    }
    if (command == "table" || command == "picture") {
        if (int bad = command_line_expect(
                line, words, 4, 4,
                command == "table" ? "PIECES.txt, TERRAIN.txt or OUT.txt" : "FILE, WAVE.png or SPECTRUM.png");
            bad != COMMAND_GO_ON)
            return bad;
        return command == "table" ? table(words[1], words[2], words[3])
                                  : picture(words[1], words[2], words[3]);
    }
    return command_line_error(line, "unknown command '" + command + "'");
}
