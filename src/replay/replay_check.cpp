// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_check.h"

#include <cerrno>
#include <cinttypes>
#include <iterator>
#include <sstream>

#include "play/game.h"
#include "play/play_digest.h"
#include "replay/replay_file.h"
#include "util/fnv_digest.h"
#include "util/regular_file.h"

namespace {

// splitmix64's finaliser: every bit of the step's state moves the chain.
uint64_t chained(uint64_t chain, uint64_t digest) {
    // The old chain is folded in before the mixing, so the same digests in another order give
    // another chain. For a given chain each operation here can be undone, so two different digests
    // cannot come out equal at this step.
    uint64_t z = chain ^ (digest + 0x9E3779B97F4A7C15ull + (chain << 6) + (chain >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

uint64_t replay_file_digest(const std::string& path) {
    std::string bytes;
    if (!read_regular_file(path, bytes)) return 0;
    FnvDigest d;
    // Taken as unsigned char, so bytes above 127 add the same value whether the platform's char is
    // signed or not.
    for (unsigned char c : bytes) d.add(c);
    return d.h;
}

const char* replay_result_name(int result) {
    switch (result) {
        case 0: return "flying";
        case 1: return "ship lost";
        case 2: return "level done";
        case 3: return "given up";
        case -1: return "cut short, no ending record";
        default: return "unknown";
    }
}

bool fingerprints_read(const std::string& path, Fingerprints& out, std::string& why) {
    out.clear();
    std::string text;
    // Reads at most 16 MiB (16 << 20 bytes); a failure is explained through errno, so nothing may
    // come between the read and its use in the message.
    if (!read_regular_file(path, text, 16 << 20)) {
        why = path + ": cannot read the fingerprints: " + file_error_text(errno);
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    int last = 0;
    for (int n = 1; std::getline(lines, line); n++) {
        // Skipped lines still count in n, so the number in a fault message is the line's place in
        // the file.
        if (line.empty() || line[0] == '#') continue;
        int frame = 0;
        uint64_t value = 0;
        char extra = 0;
        // The trailing %c catches anything after the number: only a clean line converts exactly
        // one value. A second "replay" line fails the count test, falls through to the frame
        // pattern and is refused there.
        if (std::sscanf(line.c_str(), "replay %" SCNx64 " %c", &value, &extra) == 1 && out.count(0) == 0) {
            out[0] = value;
            continue;
        }
        // last starts at 0, so frame 0 and negative frames are refused and key 0 stays free for
        // the replay's digest. After frame 55, another 55 or a 54 is refused too.
        if (std::sscanf(line.c_str(), "%d %" SCNx64 " %c", &frame, &value, &extra) != 2 || frame <= last) {
            why = path + ":" + std::to_string(n) + ": not a fingerprint line (FRAME HEX, frames rising)";
            return false;
        }
        out[frame] = value;
        last = frame;
    }
    // The map is sorted, so a highest key of 0 means that only the "replay" line was found.
    if (out.empty() || out.rbegin()->first == 0) {
        why = path + ": holds no fingerprints";
        return false;
    }
    return true;
}

std::string fingerprints_text(const Fingerprints& prints) {
    std::string text = "# The play state chained over every step, noted every " +
                       std::to_string(FINGERPRINT_EVERY) +
                       " steps and after the last.\n# Made by vexorb-replay fingerprint; a change of play "
                       "must make them again.\n";
    char line[64];
    // Map order puts key 0, the replay's digest, first and then the frames rising, which is the
    // order fingerprints_read insists on.
    for (const auto& p : prints) {
        if (p.first == 0) {
            std::snprintf(line, sizeof line, "replay %016" PRIx64 "\n", p.second);
            text += line;
            continue;
        }
        std::snprintf(line, sizeof line, "%d %016" PRIx64 "\n", p.first, p.second);
        text += line;
    }
    return text;
}

ReplayCheck::ReplayCheck(FILE* records, Game& game, const Fingerprints* fingerprints, Fingerprints* record)
    : records_(records), game_(game), fingerprints_(fingerprints), record_(record) {}

void ReplayCheck::fail(const std::string& why) {
    // Setting finished_ ends the loop in play and makes later calls return at once, so the first
    // reason found is the one kept.
    finished_ = true;
    passed_ = false;
    why_ = why;
}

bool ReplayCheck::play(int steps) {
    Uint8 keys[KEY_COUNT];
    for (int i = 0; i < steps && !finished_; i++) {
        int recorded = replay_read_frame(records_, keys);
        // The record is read before the game moves, so frame_ here counts the whole records
        // already played, and an incomplete last record is never played.
        if (recorded == -1) {
            fail("cut short: the file ends after " + std::to_string(frame_) +
                 " records without an ending result");
            break;
        }
        int played = game_.cycle(keys);
        // Counted before the comparison, so the first step is frame 1 in messages and in the
        // fingerprints.
        frame_++;
        bool same = played == recorded || (recorded == CYCLE_ABORTED && played == CYCLE_CONTINUE);
        if (!same) {
            char line[160];
            std::snprintf(line, sizeof line, "frame %d: expected result %d (%s), got %d (%s)", frame_,
                          recorded, replay_result_name(recorded), played, replay_result_name(played));
            fail(line);
            break;
        }
        if (fingerprints_ != nullptr || record_ != nullptr) {
            // The chain must advance on every step, not just on the noted ones, or a difference
            // between two notes would go unseen. Without fingerprints or a record to fill, the
            // digest is not computed at all.
            chain_ = chained(chain_, play_state_digest(game_));
            // A flight that ends at step 120 is noted at 55, 110 and 120.
            bool noted = frame_ % FINGERPRINT_EVERY == 0 || recorded != 0;
            if (record_ != nullptr && noted) (*record_)[frame_] = chain_;
            if (fingerprints_ != nullptr) {
                auto print = fingerprints_->find(frame_);
                if (print != fingerprints_->end() && print->second != chain_) {
                    // find succeeded, so lower_bound gives this same entry and the one before it
                    // is the last note that matched. A difference at 110 after a match at 55 is
                    // reported as frames 56..110; with key 0 or nothing before it, the range
                    // starts at 1.
                    auto before = fingerprints_->lower_bound(frame_);
                    int from = before == fingerprints_->begin() ? 1 : std::prev(before)->first + 1;
                    fail("frame " + std::to_string(frame_) +
                         ": the play state differs from its fingerprint (it changed in frames " +
                         std::to_string(from) + ".." + std::to_string(frame_) + ")");
                    break;
                }
            }
        }
        if (recorded != 0) {
            result_ = recorded;
            // A matching chain is not enough: the last fingerprint must lie on the ending frame.
            // Otherwise a replay that ends at 110 would pass against fingerprints that run on to
            // 120.
            if (fingerprints_ != nullptr && !fingerprints_->empty() &&
                fingerprints_->rbegin()->first != frame_) {
                fail("frame " + std::to_string(frame_) +
                     ": the replay ends here, its fingerprints at frame " +
                     std::to_string(fingerprints_->rbegin()->first));
                break;
            }
            finished_ = passed_ = true;
        }
    }
    return finished_;
}
