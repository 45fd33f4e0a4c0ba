// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/score.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "libsound/line_parser.h"
#include "libsound/synth.h"
#include "util/regular_file.h"

// Reads a score and renders it as one loop of samples. score_parse tracks whether it is inside an
// instrument, a pattern or neither, and turns names into indices as it reads, so instruments must
// come before the patterns that use them and patterns before the song. score_notes then lays the
// song's patterns end to end on one step count. score_render gives each instrument its own bus,
// adds its notes through synth_voice, runs the echo and sums the buses. Sound past the end wraps
// to the start, with total_steps setting the loop's length.
long Score::total_steps() const {
    long total = 0;
    for (const SongEntry& e : song) total += patterns[(size_t)e.pattern].steps;
    return total;
}

namespace {

struct ScoreParser : LineParser {

    bool whole(const std::string& token, int low, int high, int& out) {
        double d = 0.0;
        if (!number(token, d)) return false;
        // Range and fraction are tested while the value is still a double, since casting one that
        // does not fit into int is undefined. On a fault out keeps its old value.
        if (d != std::floor(d) || d < low || d > high)
            return fail("'" + token + "' must be a whole number in " + std::to_string(low) + ".." +
                        std::to_string(high));
        out = (int)d;
        return true;
    }
};

// A note name: C4 is MIDI 60, A4 (440 Hz) 69; false when it is none.
bool note_number(const std::string& text, int& midi) {
    static const int semitone_of[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    // The length test makes text[1] readable below. No message is recorded here; the caller words
    // it.
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semi = semitone_of[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#')
        semi++, i++;
    else if (text[i] == 'b')
        semi--, i++;
    // Exactly one octave digit must remain. For "C#" i is already 2, and the length test fails
    // before text[i] is looked at.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') return false;
    // Bb5 has semitone 11 - 1 = 10 and gives (5 + 1) * 12 + 10 = 82.
    midi = (text[i] - '0' + 1) * 12 + semi;
    return true;
}

int find_named(const std::vector<Instrument>& list, const std::string& name) {
    // The index found here is what notes store, so instruments must keep their places in the list
    // once a pattern refers to them.
    for (size_t i = 0; i < list.size(); i++)
        if (list[i].name == name) return (int)i;
    return -1;
}

int find_pattern(const std::vector<Pattern>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); i++)
        if (list[i].name == name) return (int)i;
    return -1;
}

bool instrument_line(ScoreParser& p, const std::vector<std::string>& tk, Instrument& ins) {
    // Takes the settings that exist for scores alone and passes the others on to the recipe's
    // voice parser.
    const std::string& key = tk[0];
    if (key == "wave") {
        if (tk.size() != 2 || !recipe_wave(tk[1], ins.voice.wave))
            return p.fail("'wave' takes one wave name");
    } else if (key == "detune") {
        if (tk.size() != 2 || !p.number(tk[1], ins.detune_cents)) return p.fail("'detune' takes cents");
        if (ins.detune_cents < 0.0 || ins.detune_cents > 100.0)
            return p.fail("detune must lie in 0..100 cents");
    } else if (key == "echo") {
        if (tk.size() != 4) return p.fail("'echo' takes steps, feedback and level");
        if (!p.whole(tk[1], 1, 64, ins.echo_steps) || !p.number(tk[2], ins.echo_feedback) ||
            !p.number(tk[3], ins.echo_level))
            return false;
        // The limit makes the echo die away within the round limit of circular_echo: at 0.9 it
        // needs 132 of the 200 rounds.
        if (ins.echo_feedback < 0.0 || ins.echo_feedback > 0.9)
            return p.fail("echo feedback must lie in 0..0.9");
        if (ins.echo_level < 0.0 || ins.echo_level > 1.0) return p.fail("echo level must lie in 0..1");
    } else if (key == "bend") {
        // bend and bend_times are parallel lists and must be cleared and filled together.
        ins.bend.clear();
        ins.bend_times.clear();
        if (tk.size() < 2) return p.fail("'bend' needs time:semitones points");
        for (size_t i = 1; i < tk.size(); i++) {
            const size_t colon = tk[i].find(':');
            double t = 0.0, v = 0.0;
            if (colon == std::string::npos) return p.fail("'" + tk[i] + "' needs a time, as time:semitones");
            if (!p.number(tk[i].substr(0, colon), t) || !p.number(tk[i].substr(colon + 1), v)) return false;
            // Strictly rising times are required because note_voice copies them into an Envelope,
            // which divides by the gaps between them.
            if (t < 0.0 || (!ins.bend_times.empty() && t <= ins.bend_times.back()))
                return p.fail("bend times must rise from 0");
            ins.bend_times.push_back(t);
            ins.bend.push_back(v);
        }
    } else if (key == "at" || key == "length") {
        // note_voice overwrites start and length for each note, so these recipe settings would
        // have no effect here.
        return p.fail("'" + key + "' is set by the notes");
    } else {
        // The message goes straight into p.error, complete with path and line, so score_parse
        // reports it like one of its own.
        return recipe_voice_setting(tk, p.path, p.line, ins.voice, p.error);
    }
    return true;
}

// One instrument's line of a pattern: a word per grid step, "|" between bars.
// A line of a pattern before the pattern is complete.
struct PatternLine {
    int line = 0;
    int steps = 0;
    std::vector<ScoreNote> notes;
};

bool pattern_line(ScoreParser& p, const Score& score, const std::vector<std::string>& tk, PatternLine& pat) {
    const int instrument = find_named(score.instruments, tk[0]);
    if (instrument < 0) return p.fail("unknown instrument '" + tk[0] + "'");
    std::vector<ScoreNote> open;  // the notes a "-" holds on
    int step = 0;
    for (size_t i = 1; i < tk.size(); i++) {
        const std::string& w = tk[i];
        if (w == "|") {
            // step counts the steps read so far. With 16 steps to a bar, '|' fits after 16 or 32
            // steps but not after 12.
            if (step % score.steps_per_bar != 0)
                return p.fail("'|' after " + std::to_string(step) + " steps, not at the end of a bar of " +
                              std::to_string(score.steps_per_bar));
            continue;
        }
        if (w == "-") {
            // Nothing is open at the start of the line or after a '.', so there is no note to
            // lengthen.
            if (open.empty()) return p.fail("'-' at step " + std::to_string(step + 1) + " holds no note");
            for (ScoreNote& n : open) n.steps++;
            step++;
            continue;
        }
        // A new note or a rest ends what was held. "C4 - . x" gives C4 at step 0 for 2 steps, a
        // rest at step 2 and a hit at step 3.
        for (ScoreNote& n : open) pat.notes.push_back(n);
        open.clear();
        if (w != ".") {
            // A word is a chord with an optional velocity for its notes: "C4+E4:0.5" opens two
            // notes, both at velocity 0.5.
            std::string notes = w;
            double velocity = 1.0;
            const size_t colon = w.find(':');
            if (colon != std::string::npos) {
                notes = w.substr(0, colon);
                if (!p.number(w.substr(colon + 1), velocity)) return false;
                if (velocity <= 0.0 || velocity > 2.0) return p.fail("velocity must lie in 0..2");
            }
            std::istringstream chord(notes);
            std::string one;
            while (std::getline(chord, one, '+')) {
                ScoreNote n;
                n.instrument = instrument;
                n.step = step;
                n.velocity = velocity;
                // For x the note keeps its default midi of -1, which marks a hit.
                if (one != "x" && !note_number(one, n.midi))
                    return p.fail("'" + one + "' is not a note (such as C4, F#3, Bb5), x, '-' or '.'");
                open.push_back(n);
            }
            // A word such as ":0.5" has no text before the colon, so the loop above adds nothing.
            if (open.empty()) return p.fail("'" + w + "' holds no note");
        }
        step++;
    }
    // Notes held up to the end of the line have no later word to close them.
    for (ScoreNote& n : open) pat.notes.push_back(n);
    // Refusing 0 steps also protects finish_pattern, which divides by the line's step count.
    if (step == 0 || step % score.steps_per_bar != 0)
        return p.fail("the line has " + std::to_string(step) + " steps, not whole bars of " +
                      std::to_string(score.steps_per_bar));
    pat.line = p.line;
    pat.steps = step;
    return true;
}

// The pattern is as long as its longest line; a shorter line plays again
// and again to fill it, so it must fit a whole number of times.
bool finish_pattern(ScoreParser& p, const std::vector<PatternLine>& lines, Pattern& pat) {
    if (lines.empty()) return p.fail("the pattern has no lines");
    pat.steps = 0;
    for (const PatternLine& l : lines) pat.steps = std::max(pat.steps, l.steps);
    for (const PatternLine& l : lines) {
        if (pat.steps % l.steps != 0) {
            // Moves the message from the 'end' line to the line that does not fit. Parsing stops
            // after a fault, so the count need not be restored.
            p.line = l.line;
            return p.fail("the line has " + std::to_string(l.steps) +
                          " steps, which do not fit the pattern's " + std::to_string(pat.steps) +
                          " a whole number of times");
        }
        // In a pattern of 32 steps a line of 16 is copied at 0 and 16, and a note at step 4 sounds
        // at 4 and 20.
        for (int at = 0; at < pat.steps; at += l.steps)
            for (ScoreNote n : l.notes) {
                n.step += at;
                pat.notes.push_back(n);
            }
    }
    return true;
}

bool song_line(ScoreParser& p, Score& score, const std::vector<std::string>& tk) {
    if (tk.size() < 2) return p.fail("'song' needs pattern names");
    for (size_t i = 1; i < tk.size(); i++) {
        std::string name = tk[i];
        SongEntry e;
        // The first sign splits name and transpose: "verse-3" is pattern verse, 3 semitones down.
        // The number after it is read as 0..24 and gets its sign on the next line.
        const size_t sign = name.find_first_of("+-");
        if (sign != std::string::npos) {
            if (!p.whole(name.substr(sign + 1), 0, 24, e.transpose)) return false;
            if (name[sign] == '-') e.transpose = -e.transpose;
            name = name.substr(0, sign);
        }
        // Searches the patterns read so far, so a 'song' line must come after the patterns it
        // names. Several 'song' lines add to one list.
        e.pattern = find_pattern(score.patterns, name);
        if (e.pattern < 0) return p.fail("unknown pattern '" + name + "'");
        score.song.push_back(e);
    }
    return true;
}

bool score_setting(ScoreParser& p, Score& score, const std::vector<std::string>& tk) {
    const std::string& key = tk[0];
    if (key == "title") {
        score.title.clear();
        for (size_t i = 1; i < tk.size(); i++) score.title += (i > 1 ? " " : "") + tk[i];
        return true;
    }
    // The title may have many words and has returned above; the other settings take exactly one.
    if (tk.size() != 2) return p.fail("'" + key + "' takes one value");
    if (key == "tempo") {
        if (!p.number(tk[1], score.tempo)) return false;
        if (score.tempo < 30.0 || score.tempo > 300.0)
            return p.fail("tempo must lie in 30..300 beats a minute");
        return true;
    }
    if (key == "steps") return p.whole(tk[1], 1, 16, score.steps_per_beat);
    // pattern_line checks against the value in force when it reads a line, so 'bar' belongs before
    // the patterns.
    if (key == "bar") return p.whole(tk[1], 1, 256, score.steps_per_bar);
    return p.fail("unknown setting '" + key + "'");
}

}  // namespace

bool score_parse(const std::string& text, const std::string& path, Score& score, std::string& error) {
    ScoreParser p;
    p.path = path;
    score = Score();
    std::istringstream in(text);
    std::string raw;
    // Decides how the next line is read. Inside a block the first word is a setting or an
    // instrument name, and the block being filled is the last one in its list.
    enum { TOP, INSTRUMENT, PATTERN } where = TOP;
    int block_line = 0;
    std::vector<PatternLine> lines;
    bool ok = true;
    while (ok && std::getline(in, raw)) {
        p.line++;
        const std::vector<std::string> tk = recipe_words(raw);
        if (tk.empty()) continue;
        if (tk[0] == "end") {
            if (where == TOP)
                ok = p.fail("'end' without 'instrument' or 'pattern'");
            else if (tk.size() != 1)
                ok = p.fail("'end' takes no value");
            else if (where == PATTERN)
                ok = finish_pattern(p, lines, score.patterns.back());
            where = TOP;
        } else if (where == INSTRUMENT) {
            ok = instrument_line(p, tk, score.instruments.back());
        } else if (where == PATTERN) {
            // Lines are collected first and become notes of the pattern at 'end', because its
            // length is not known until the longest line has been read.
            lines.emplace_back();
            ok = pattern_line(p, score, tk, lines.back());
        } else if (tk[0] == "instrument" || tk[0] == "pattern") {
            if (tk.size() != 2) {
                ok = p.fail("'" + tk[0] + "' takes one name");
            } else if (tk[0] == "instrument") {
                if (find_named(score.instruments, tk[1]) >= 0)
                    ok = p.fail("instrument '" + tk[1] + "' again");
                Instrument ins;
                ins.name = tk[1];
                ins.voice.line = p.line;
                // Instruments get seeds 1, 2, 3 and so on unless a 'seed' line overrides them.
                ins.voice.seed = (unsigned)score.instruments.size() + 1;
                score.instruments.push_back(ins);
                where = INSTRUMENT;
            } else {
                if (find_pattern(score.patterns, tk[1]) >= 0) ok = p.fail("pattern '" + tk[1] + "' again");
                // song_line would take the sign as the start of a transpose and look for a shorter
                // name.
                if (tk[1].find_first_of("+-") != std::string::npos)
                    ok = p.fail("a pattern name may not hold '+' or '-'");
                Pattern pat;
                pat.name = tk[1];
                // Drops the lines of the previous pattern, which would otherwise be added to this
                // one.
                lines.clear();
                score.patterns.push_back(pat);
                where = PATTERN;
            }
            block_line = p.line;
        } else if (tk[0] == "song") {
            ok = song_line(p, score, tk);
        } else {
            ok = score_setting(p, score, tk);
        }
    }
    if (ok) {
        if (where != TOP) {
            // Points the message at the line that opened the block, not at the end of the text.
            p.line = block_line;
            ok = p.fail("'" + std::string(where == INSTRUMENT ? "instrument" : "pattern") + "' has no 'end'");
        } else if (score.song.empty()) {
            ok = p.fail("the score has no 'song'");
        }
    }
    if (!ok) {
        error = p.error;
        return false;
    }
    return true;
}

bool score_load(const std::string& path, Score& score, std::string& error) {
    std::string text;
    if (!read_regular_file(path, text)) {
        error = path + ": cannot be read: " + file_error_text(errno);
        return false;
    }
    return score_parse(text, path, score, error);
}

std::vector<ScoreNote> score_notes(const Score& score) {
    std::vector<ScoreNote> all;
    // Song steps before the current entry. With two patterns of 32 steps, a note at step 4 of the
    // second lands at 36.
    long at = 0;
    for (const SongEntry& e : score.song) {
        const Pattern& pat = score.patterns[(size_t)e.pattern];
        for (ScoreNote n : pat.notes) {
            n.step += at;
            // Hits carry -1 as a mark, not as a pitch, so the transpose must leave them alone.
            if (n.midi >= 0) n.midi += e.transpose;
            all.push_back(n);
        }
        at += pat.steps;
    }
    return all;
}

namespace {

double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// The voice of one note: the instrument's settings, its length, its pitch.
Voice note_voice(const Instrument& ins, const ScoreNote& n, double step_seconds, double cents) {
    Voice v = ins.voice;
    v.start = 0.0;
    // The release is added after the held steps. At the default tempo a step is 60 / (120 * 4) =
    // 0.125 seconds, so 4 steps with a release of 0.1 last 0.6 seconds.
    v.length = n.steps * step_seconds + v.release;
    v.level *= n.velocity;
    if (n.midi >= 0) {
        const double midi = n.midi + cents / 100.0;
        // A named note replaces whatever pitch the instrument has set; that pitch serves hits
        // alone.
        v.pitch = Envelope();
        v.pitch.exponential = true;
        if (ins.bend.empty()) {
            v.pitch.times.push_back(0.0);
            v.pitch.values.push_back(midi_hz(midi));
        } else {
            for (size_t i = 0; i < ins.bend.size(); i++) {
                v.pitch.times.push_back(ins.bend_times[i]);
                // Bend values are semitones added to the note's own pitch, so one bend works for
                // notes of different height.
                v.pitch.values.push_back(midi_hz(midi + ins.bend[i]));
            }
        }
    } else if (cents != 0.0 && !v.pitch.empty()) {
        // Hits keep the instrument's curve, so detune scales its points: 10 cents multiply them by
        // about 1.0058. An empty pitch has nothing to scale.
        for (double& hz : v.pitch.values) hz *= std::pow(2.0, cents / 1200.0);
    }
    return v;
}

// A feedback echo run round the loop until what is left of the first pass
// is far below hearing, so it is the same on every time round.
void circular_echo(std::vector<double>& bus, long delay, double feedback, double level) {
    const long n = (long)bus.size();
    if (n == 0 || delay <= 0) return;
    std::vector<double> echo((size_t)n, 0.0);
    int rounds = 1;
    // Counts the repeats until the feedback falls to a millionth: 0.5 takes 20 rounds, and 0 takes
    // one.
    for (double left = feedback; left > 1e-6 && rounds < 200; left *= feedback) rounds++;
    // A pass carries the echoes on by at least one delay, so there must be no fewer passes than
    // rounds. The factor is the delay in whole loops, rounded up, plus one.
    const long passes = (long)rounds * ((delay + n - 1) / n + 1);
    for (long pass = 0; pass < passes; pass++)
        for (long i = 0; i < n; i++) {
            // The remainder of a negative number is negative in C++, hence the added n: with n =
            // 8, i = 1 and a delay of 3, j is (-2 + 8) % 8 = 6.
            const long j = ((i - delay) % n + n) % n;
            echo[(size_t)i] = bus[(size_t)j] + feedback * echo[(size_t)j];
        }
    // Mixed in after the last pass, because the passes read the dry bus and would otherwise feed
    // the echo back a second time.
    for (long i = 0; i < n; i++) bus[(size_t)i] += level * echo[(size_t)i];
}

}  // namespace

std::vector<double> score_render(const Score& score) {
    const double step_seconds = score.step_seconds();
    const double step_samples = step_seconds * SOUND_RATE;
    // Rounded once from the total; a step may be a fractional number of samples.
    const long length = std::lround((double)score.total_steps() * step_samples);
    std::vector<double> mix((size_t)length, 0.0);
    // An empty song ends here, before length is used as a divisor below.
    if (length == 0) return mix;
    const std::vector<ScoreNote> notes = score_notes(score);
    for (size_t k = 0; k < score.instruments.size(); k++) {
        const Instrument& ins = score.instruments[k];
        // A bus per instrument keeps its echo off the other instruments' notes.
        std::vector<double> bus((size_t)length, 0.0);
        for (const ScoreNote& n : notes) {
            if (n.instrument != (int)k) continue;
            // Computed from the song's start for each note, so rounding errors do not add up along
            // the song.
            const long first = std::lround((double)n.step * step_samples);
            const double spread[2] = {ins.detune_cents, -ins.detune_cents};
            const int voices = ins.detune_cents > 0.0 ? 2 : 1;
            for (int d = 0; d < voices; d++) {
                Voice v = note_voice(ins, n, step_seconds, voices == 2 ? spread[d] : 0.0);
                if (voices == 2) {
                    // Two voices at half level take the place of one at full level.
                    v.level *= 0.5;
                    // The second voice gets a different seed, so noise in the pair is not the same
                    // noise twice.
                    v.seed += (unsigned)d * 7919u;
                }
                std::vector<double> sound((size_t)std::lround(v.length * SOUND_RATE), 0.0);
                synth_voice(v, sound);
                // The wrap lets a tail past the end sound at the loop's start; a note longer than
                // the loop goes round more than once.
                for (size_t i = 0; i < sound.size(); i++)
                    bus[(size_t)((first + (long)i) % length)] += sound[i];
            }
        }
        // Runs after the instrument's last note has been added, since the echo is worked out from
        // the finished bus.
        if (ins.echo_steps > 0)
            circular_echo(bus, std::lround(ins.echo_steps * step_samples), ins.echo_feedback, ins.echo_level);
        for (long i = 0; i < length; i++) mix[(size_t)i] += bus[(size_t)i];
    }
    return mix;
}
