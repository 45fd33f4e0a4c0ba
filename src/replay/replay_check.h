// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a replay headless against its own records, the check behind
// `vexorb-replay verify`, the golden fingerprints and the best-time rebuild:
// every step's played result must be the recorded one (a flight given up
// with Escape, which is not recorded, matches a play still going on), and
// where fingerprints are known the play state chained over every step must
// equal them. The work can be spread over many calls.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

class Game;

// The play state chained over every step, noted every FINGERPRINT_EVERY
// steps and after the last: a difference at any step shows at the next note.
constexpr int FINGERPRINT_EVERY = 55;
// frame -> chained state; under frame 0, the digest of the replay file the
// fingerprints were made from, so a replay flown again is told apart from
// a change of play.
using Fingerprints = std::map<int, uint64_t>;

// A digest of a file's bytes; 0 when it cannot be read.
uint64_t replay_file_digest(const std::string& path);

// "FRAME HEX" lines and one "replay HEX" line ('#' lines are comments);
// false with a reason naming the file and the line when it is not such a file.
bool fingerprints_read(const std::string& path, Fingerprints& out, std::string& why);
// The lines fingerprints_read takes back.
std::string fingerprints_text(const Fingerprints& prints);

class ReplayCheck {
public:
    // records is left at the first record; game is the replay's Game, fresh.
    // With fingerprints (kept, not copied) the play state is compared too;
    // with record, the chained state is noted into it instead.
    ReplayCheck(FILE* records, Game& game, const Fingerprints* fingerprints = nullptr,
                Fingerprints* record = nullptr);

    // Plays up to steps more steps; true once the check has its answer.
    bool play(int steps);

    bool finished() const { return finished_; }
    bool passed() const { return passed_; }
    int frame() const { return frame_; }
    int result() const { return result_; }  // the recorded ending result once passed
    // Why it failed: "frame 5: expected result 2 (level done), got 0 (flying)" and the like.
    const std::string& why() const { return why_; }

private:
    void fail(const std::string& why);

    FILE* records_;
    Game& game_;
    const Fingerprints* fingerprints_;
    Fingerprints* record_;
    uint64_t chain_ = 0;
    int frame_ = 0;
    int result_ = 0;
    bool finished_ = false;
    bool passed_ = false;
    std::string why_;
};

// What a step's result byte means; -1 is the end of the file.
const char* replay_result_name(int result);
