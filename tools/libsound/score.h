// SPDX-License-Identifier: GPL-3.0-or-later
// A score: one piece of the game's music as text (data/music/*.score, the
// format is described in data/music/README.md). Instruments are voices of
// the sound recipes, patterns are grids of notes per instrument, the song
// is the order of the patterns; the whole song is one seamless loop.
#pragma once

#include <string>
#include <vector>

#include "libsound/recipe.h"

struct Instrument {
    std::string name;
    Voice voice;               // settings of every note; pitch only for hits
    std::vector<double> bend;  // semitones over the note's own time (pairs time, value)
    std::vector<double> bend_times;
    double detune_cents = 0.0;  // > 0: two voices, this far above and below
    int echo_steps = 0;         // > 0: an echo this many grid steps later
    double echo_feedback = 0.0, echo_level = 0.0;
};

// One sounding note (or hit) of the finished song.
struct ScoreNote {
    int instrument = 0;
    long step = 0;  // grid step of the song where it starts
    int steps = 1;  // how long it is held
    int midi = -1;  // -1: a hit at the instrument's own pitch
    double velocity = 1.0;
};

struct Pattern {
    std::string name;
    int steps = 0;
    std::vector<ScoreNote> notes;  // step counted from the pattern's start
};

struct SongEntry {
    int pattern = 0;
    int transpose = 0;  // semitones, for notes (hits keep their pitch)
};

struct Score {
    std::string title;
    double tempo = 120.0;  // beats a minute
    int steps_per_beat = 4;
    int steps_per_bar = 16;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<SongEntry> song;

    long total_steps() const;
    double step_seconds() const { return 60.0 / (tempo * steps_per_beat); }
    double seconds() const { return (double)total_steps() * step_seconds(); }
};

// On a fault false, with error "path:line: what".
bool score_parse(const std::string& text, const std::string& path, Score& score, std::string& error);
bool score_load(const std::string& path, Score& score, std::string& error);

// Every note of the song in order, patterns laid end to end.
std::vector<ScoreNote> score_notes(const Score& score);

// The song as mono samples at SOUND_RATE, unscaled. Notes that ring past the end
// and echoes come round to the start, so the last sample leads into the
// first as the loop plays on.
std::vector<double> score_render(const Score& score);
