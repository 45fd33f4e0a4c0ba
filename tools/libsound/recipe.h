// SPDX-License-Identifier: GPL-3.0-or-later
// A sound recipe: the readable text form of one of the game's sounds, a few
// voices (oscillators or noise) with envelopes and filters, mixed and
// normalised to a target peak.
#pragma once

#include <string>
#include <vector>

// A breakpoint curve over a voice's own time (seconds from its start). One
// point means a constant; before the first and after the last point the
// curve holds the end value.
struct Envelope {
    std::vector<double> times;
    std::vector<double> values;
    bool exponential = false;  // pitch and cutoff glide in octaves, not Hz

    bool empty() const { return values.empty(); }
    double at(double t) const;
};

enum Wave { WAVE_SINE, WAVE_SQUARE, WAVE_SAW, WAVE_TRIANGLE, WAVE_NOISE };
enum FilterKind { FILTER_LOWPASS, FILTER_HIGHPASS, FILTER_BANDPASS };

struct Filter {
    FilterKind kind = FILTER_LOWPASS;
    Envelope cutoff;  // Hz
    double q = 0.707;
};

struct Voice {
    Wave wave = WAVE_SINE;
    int line = 0;          // where the voice starts in the recipe, for messages
    double start = 0.0;    // seconds into the sound
    double length = -1.0;  // seconds; -1 runs to the end of the sound
    double level = 1.0;
    Envelope pitch;        // Hz; for noise the sample-and-hold rate (none: white)
    Envelope volume;       // 0..1; none means 1
    double decay = 0.0;    // exponential fall time constant in seconds, 0 = none
    double duty = 0.5;     // square waves
    std::vector<double> harmonics;  // sine partials 1, 2, 3, ... (none: just 1)
    double vibrato_rate = 0.0, vibrato_cents = 0.0;
    double tremolo_rate = 0.0, tremolo_depth = 0.0;
    double drive = 0.0;    // soft clipping amount, 0 = clean
    double release = 0.0;  // seconds of straight fade at the end of length (notes of a score)
    unsigned seed = 1;     // noise voices
    std::vector<Filter> filters;  // applied in order
};

struct Recipe {
    double length = 0.0;     // seconds of finished sound
    double peak_db = -3.0;   // the loudest sample after normalisation, dBFS
    double fade_in = 0.003;  // seconds of raised-cosine edge against clicks
    double fade_out = 0.003;
    double loop_crossfade = 0.0;  // > 0: a seamless loop, head blended into tail
    std::vector<Voice> voices;
};

// Reads a recipe. On a fault returns false and sets error to "path:line: what".
bool recipe_load(const std::string& path, Recipe& recipe, std::string& error);

// Parses recipe text; path only names the source in messages.
bool recipe_parse(const std::string& text, const std::string& path, Recipe& recipe,
                  std::string& error);

// The pieces a score's instruments share with recipes.
// One "name value..." line of a voice (as between "voice" and "end"); on a
// fault false, with error "path:line: what".
bool recipe_voice_setting(const std::vector<std::string>& words, const std::string& path, int line,
                          Voice& voice, std::string& error);
// The words of a line, without its "#" comment.
std::vector<std::string> recipe_words(const std::string& line);
bool recipe_wave(const std::string& name, Wave& wave);
// A note name (A4 = 440 Hz, C#5, Eb3) or Hz; false when it is neither.
bool recipe_frequency(const std::string& token, double& hz);
