// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/recipe.h"

#include "libsound/line_parser.h"
#include "util/decimal_word.h"
#include "util/regular_file.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Turns recipe text into a Recipe and evaluates the curves stored in it. recipe_parse cuts the
// text into lines, splits them into words and hands these to parse_voice_line or parse_sound_line,
// depending on whether a voice block is open. Both convert values through Parser, which also
// carries the path, the line number and the error text. The first fault stops the reading; checks
// that need the whole recipe follow after the last line. The functions at the end lend the same
// parsing to callers that hold a single line or word. Envelope::at relies on the strictly rising
// times that Parser::envelope enforces.
double Envelope::at(double t) const {
    if (values.empty()) return 0.0;
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The returns above leave t strictly between the first and last time, so the scan stops inside
    // the array and i - 1 is a valid index.
    size_t i = 1;
    while (times[i] < t) i++;
    const double f = (t - times[i - 1]) / (times[i] - times[i - 1]);
    const double a = values[i - 1], b = values[i];
    // Glides by equal ratios: halfway from 440 to 880 Hz gives 440 * 2^0.5, about 622 Hz, where
    // the straight line gives 660. A ratio needs both ends above 0, so other pairs fall through to
    // the straight line.
    if (exponential && a > 0.0 && b > 0.0) return a * std::pow(b / a, f);
    return a + (b - a) * f;
}

namespace {

// Adds the recipe's value types to LineParser. A method that returns false has already recorded
// the message, so callers just pass the false on.
struct Parser : LineParser {

    // A frequency: Hz, or a note name such as A4, C#5 or Eb3 (A4 = 440 Hz).
    bool frequency(const std::string& token, double& out) {
        static const int semitone_of[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
        // A capital A to G commits the token to being a note name; it is not tried as a number
        // afterwards.
        if (!token.empty() && token[0] >= 'A' && token[0] <= 'G') {
            int semi = semitone_of[token[0] - 'A'];
            size_t i = 1;
            if (i < token.size() && token[i] == '#') semi++, i++;
            else if (i < token.size() && token[i] == 'b') semi--, i++;
            int octave;
            if (!decimal_word(token.substr(i), 0, 9, octave))
                return fail("'" + token + "' is not a note name");
            // Octave 0 starts at MIDI 12. Eb3 has semitone 4 - 1 = 3, so midi is (3 + 1) * 12 + 3
            // = 51, and 440 * 2^(-18/12) is about 155.6 Hz.
            const int midi = (int)(octave + 1) * 12 + semi;
            out = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
            return true;
        }
        // Catches words such as H4 or a4, so that the message speaks of note names and not of
        // numbers.
        if (!token.empty() && std::isalpha((unsigned char)token[0]))
            return fail("'" + token + "' is not a note name");
        if (!number(token, out)) return false;
        // Keeps frequency curves above 0, which the ratio glide in Envelope::at depends on.
        if (out <= 0.0) return fail("frequency must be above 0");
        return true;
    }

    // Either one value, or time:value points in rising time order.
    bool envelope(const std::vector<std::string>& tokens, size_t first, size_t last,
                  bool is_frequency, Envelope& env) {
        // Starting afresh makes a repeated setting replace the earlier curve instead of adding
        // points to it.
        env = Envelope();
        env.exponential = is_frequency;
        if (first >= last) return fail("'" + tokens[0] + "' needs a value");
        for (size_t i = first; i < last; i++) {
            const std::string& tok = tokens[i];
            const size_t colon = tok.find(':');
            double t = 0.0, v = 0.0;
            std::string value_text = tok;
            if (colon != std::string::npos) {
                if (!number(tok.substr(0, colon), t)) return false;
                if (t < 0.0) return fail("time must not be negative");
                value_text = tok.substr(colon + 1);
            } else if (last - first > 1) {
                // A bare value may stand alone and then sits at time 0. Among several points it
                // would have no place in the order.
                return fail("'" + tok + "' needs a time, as time:value");
            }
            if (is_frequency ? !frequency(value_text, v) : !number(value_text, v)) return false;
            // Equal times are refused too, because Envelope::at divides by the gap between
            // neighbours: 0:A4 0.5:A5 passes, 0:A4 0:A5 does not.
            if (!env.times.empty() && t <= env.times.back())
                return fail("envelope times must rise");
            env.times.push_back(t);
            env.values.push_back(v);
        }
        return true;
    }

    bool one_number(const std::vector<std::string>& tokens, double& out) {
        if (tokens.size() != 2) return fail("'" + tokens[0] + "' takes one value");
        return number(tokens[1], out);
    }
};

// A comment starts at a '#' that begins a word, so C#5 stays a note.
std::vector<std::string> split(const std::string& raw) {
    // In "pitch C#5 # high" the first '#' follows a C and is skipped; the second follows a space
    // and starts the comment.
    size_t hash = raw.find('#');
    while (hash != std::string::npos && hash > 0 && !std::isspace((unsigned char)raw[hash - 1]))
        hash = raw.find('#', hash + 1);
    // Without a comment hash is npos, and substr then takes the whole line.
    std::string text = raw.substr(0, hash);
    std::istringstream in(text);
    std::vector<std::string> tokens;
    std::string tok;
    while (in >> tok) tokens.push_back(tok);
    return tokens;
}

bool wave_of(const std::string& name, Wave& wave) {
    // The order must match enum Wave, since the index is cast to it. A new wave needs an entry
    // here, one in the enum and a higher loop bound.
    static const char* names[] = {"sine", "square", "saw", "triangle", "noise"};
    for (int i = 0; i < 5; i++)
        if (name == names[i]) {
            wave = (Wave)i;
            return true;
        }
    return false;
}

}  // namespace

bool recipe_voice_setting(const std::vector<std::string>& tk, const std::string& path, int line, Voice& v,
                          std::string& error);

namespace {

bool parse_voice_line(Parser& p, const std::vector<std::string>& tk, Voice& v) {
    // Many values are stored in v before their range is checked, so after a false the voice may
    // hold a refused value and must not be used.
    const std::string& key = tk[0];
    if (key == "at") {
        if (!p.one_number(tk, v.start)) return false;
        if (v.start < 0.0) return p.fail("start must not be negative");
    } else if (key == "length") {
        if (!p.one_number(tk, v.length)) return false;
        if (v.length <= 0.0) return p.fail("length must be above 0");
    } else if (key == "level") {
        return p.one_number(tk, v.level);
    } else if (key == "pitch") {
        return p.envelope(tk, 1, tk.size(), true, v.pitch);
    } else if (key == "volume") {
        if (!p.envelope(tk, 1, tk.size(), false, v.volume)) return false;
        for (double x : v.volume.values)
            if (x < 0.0) return p.fail("volume must not be negative");
    } else if (key == "decay") {
        if (!p.one_number(tk, v.decay)) return false;
        if (v.decay < 0.0) return p.fail("decay must not be negative");
    } else if (key == "duty") {
        if (!p.one_number(tk, v.duty)) return false;
        if (v.duty <= 0.0 || v.duty >= 1.0) return p.fail("duty must lie between 0 and 1");
    } else if (key == "harmonics") {
        if (tk.size() < 2) return p.fail("'harmonics' needs values");
        // A second 'harmonics' line replaces the first, unlike filter lines, which add up.
        v.harmonics.clear();
        for (size_t i = 1; i < tk.size(); i++) {
            double h = 0.0;
            if (!p.number(tk[i], h)) return false;
            v.harmonics.push_back(h);
        }
    } else if (key == "vibrato" || key == "tremolo") {
        if (tk.size() != 3) return p.fail("'" + key + "' takes a rate and a depth");
        // Both numbers go into locals first, so a refused line leaves the voice's rate and depth
        // as they were.
        double rate = 0.0, depth = 0.0;
        if (!p.number(tk[1], rate) || !p.number(tk[2], depth)) return false;
        if (rate < 0.0) return p.fail("rate must not be negative");
        if (key == "vibrato") {
            v.vibrato_rate = rate;
            v.vibrato_cents = depth;
        } else {
            if (depth < 0.0 || depth > 1.0) return p.fail("tremolo depth must lie in 0..1");
            v.tremolo_rate = rate;
            v.tremolo_depth = depth;
        }
    } else if (key == "release") {
        if (!p.one_number(tk, v.release)) return false;
        if (v.release < 0.0) return p.fail("release must not be negative");
    } else if (key == "drive") {
        if (!p.one_number(tk, v.drive)) return false;
        if (v.drive < 0.0) return p.fail("drive must not be negative");
    } else if (key == "seed") {
        double s = 0.0;
        if (!p.one_number(tk, s)) return false;
        // The range test comes before the cast because converting a double that does not fit into
        // unsigned is undefined. The comparison with floor refuses fractions such as 2.5.
        if (s < 1.0 || s > 4294967295.0 || s != std::floor(s))
            return p.fail("seed must be a whole number from 1");
        v.seed = (unsigned)s;
    } else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
        Filter f;
        f.kind = key == "lowpass" ? FILTER_LOWPASS : key == "highpass" ? FILTER_HIGHPASS
                                                                       : FILTER_BANDPASS;
        // last is the end of the cutoff points. "lowpass 0:800 1:200 q 2" has five words; the
        // trailing pair takes last from 5 to 3, which leaves words 1 and 2 for the envelope.
        size_t last = tk.size();
        if (last >= 3 && tk[last - 2] == "q") {
            if (!p.number(tk[last - 1], f.q)) return false;
            if (f.q <= 0.0) return p.fail("q must be above 0");
            last -= 2;
        }
        if (!p.envelope(tk, 1, last, true, f.cutoff)) return false;
        // Filters are applied in list order, so the order of the lines in the recipe matters.
        v.filters.push_back(f);
    } else {
        return p.fail("unknown voice setting '" + key + "'");
    }
    return true;
}

bool parse_sound_line(Parser& p, const std::vector<std::string>& tk, Recipe& r) {
    const std::string& key = tk[0];
    if (key == "length") {
        if (!p.one_number(tk, r.length)) return false;
        // Refusing 0 here lets recipe_parse take a length of 0 as a missing 'length' line.
        if (r.length <= 0.0 || r.length > 10.0) return p.fail("length must lie in 0..10 seconds");
    } else if (key == "peak") {
        if (!p.one_number(tk, r.peak_db)) return false;
        if (r.peak_db > 0.0 || r.peak_db < -40.0) return p.fail("peak must lie in -40..0 dB");
    } else if (key == "fade_in" || key == "fade_out") {
        double& f = key == "fade_in" ? r.fade_in : r.fade_out;
        if (!p.one_number(tk, f)) return false;
        if (f < 0.0) return p.fail("fade must not be negative");
    } else if (key == "loop") {
        if (!p.one_number(tk, r.loop_crossfade)) return false;
        // 0 is the default and stands for no loop, so it cannot be given as a crossfade.
        if (r.loop_crossfade <= 0.0) return p.fail("loop crossfade must be above 0");
    } else {
        return p.fail("unknown setting '" + key + "'");
    }
    return true;
}

}  // namespace

bool recipe_parse(const std::string& text, const std::string& path, Recipe& recipe,
                  std::string& error) {
    Parser p;
    p.path = path;
    // The caller's old contents are dropped at once; a failed parse leaves a partly filled recipe
    // behind.
    recipe = Recipe();
    std::istringstream in(text);
    std::string raw;
    Voice* voice = nullptr;
    int length_line = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line number in
        // the source text.
        p.line++;
        const std::vector<std::string> tk = split(raw);
        if (tk.empty()) continue;
        bool ok = true;
        if (tk[0] == "voice") {
            if (voice != nullptr) ok = p.fail("'voice' inside a voice: 'end' is missing");
            else if (tk.size() != 2) ok = p.fail("'voice' takes one wave name");
            else {
                Voice v;
                v.line = p.line;
                // Voices get seeds 1, 2, 3 and so on, which keeps noise voices apart unless a
                // 'seed' line overrides them.
                v.seed = (unsigned)recipe.voices.size() + 1;
                if (!wave_of(tk[1], v.wave)) ok = p.fail("unknown wave '" + tk[1] + "'");
                recipe.voices.push_back(v);
                // Points into the vector, so nothing may be added to recipe.voices until 'end'.
                // The refusal of a nested 'voice' ensures that.
                voice = &recipe.voices.back();
            }
        } else if (tk[0] == "end") {
            if (voice == nullptr) ok = p.fail("'end' without 'voice'");
            else if (tk.size() != 1) ok = p.fail("'end' takes no value");
            voice = nullptr;
        } else if (voice != nullptr) {
            ok = parse_voice_line(p, tk, *voice);
        } else {
            ok = parse_sound_line(p, tk, recipe);
            if (ok && tk[0] == "length") length_line = p.line;
        }
        if (!ok) {
            error = p.error;
            return false;
        }
    }
    // Empty text leaves the count at 0, while messages count lines from 1.
    if (p.line == 0) p.line = 1;  // faults of the whole file point at its last line
    if (voice != nullptr) {
        p.line = voice->line;
        p.fail("voice has no 'end'");
    } else if (recipe.length <= 0.0) {
        p.fail("the sound has no 'length'");
    } else if (recipe.voices.empty()) {
        p.fail("the sound has no voice");
    } else if (recipe.loop_crossfade * 2.0 > recipe.length) {
        // The length is above 0 at this point, so a 'length' line was read and length_line is set.
        // With a length of 2 seconds a crossfade of 1 passes and 1.2 does not.
        p.line = length_line;
        p.fail("loop crossfade must be at most half the length");
    } else {
        // Has to wait until here because 'length' may come after the voices in the text.
        for (const Voice& v : recipe.voices)
            if (v.start >= recipe.length) {
                p.line = v.line;
                p.fail("voice starts after the end of the sound");
                break;
            }
    }
    if (!p.error.empty()) {
        error = p.error;
        return false;
    }
    return true;
}

bool recipe_voice_setting(const std::vector<std::string>& tk, const std::string& path, int line, Voice& v,
                          std::string& error) {
    // A parser made for one line; taking over the caller's path and line number makes messages
    // point into the caller's own text.
    Parser p;
    p.path = path;
    p.line = line;
    if (parse_voice_line(p, tk, v)) return true;
    error = p.error;
    return false;
}

std::vector<std::string> recipe_words(const std::string& line) { return split(line); }

bool recipe_wave(const std::string& name, Wave& wave) { return wave_of(name, wave); }

bool recipe_frequency(const std::string& token, double& hz) {
    // The parser and its message are dropped on return, so the caller has to word its own error.
    Parser p;
    return p.frequency(token, hz);
}

bool recipe_load(const std::string& path, Recipe& recipe, std::string& error) {
    std::string text;
    if (!read_regular_file(path, text)) {
        // The reason is taken from errno, so nothing that may change errno can go between the
        // failed read and this line.
        error = path + ": cannot be read: " + file_error_text(errno);
        return false;
    }
    return recipe_parse(text, path, recipe, error);
}
