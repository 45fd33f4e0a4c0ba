// SPDX-License-Identifier: GPL-3.0-or-later
// Best times: the fastest completed replay of each level, pack and ship is
// kept as a byte copy in "high/"; its time is its number of frame records.
#pragma once

#include <string>

struct BestTimeState {
    // Frames of the best replay found when the level-completed screen opened,
    // -1 when there was none.
    int previous_best_frames = -1;
};
extern BestTimeState best_time;

inline int& previous_best_frames = best_time.previous_best_frames;

// "high/" + pack name up to its first '.' + "-%.3i-" level index + ship
// letters + ".rpl"; empty for a ship that does not exist.
std::string best_replay_path(const char* pack_file, int level, int ship);

// Frames of the completed replay at path, or -1 when it is missing,
// unreadable or did not end with the ball out.
int completed_replay_frames(const std::string& path);

// After a completed level: notes the stored best in previous_best_frames and
// replaces it with the attempt just recorded when that one is faster. The
// recording must be the play that was just finished: completed, of the same
// length, map and ship; otherwise nothing is copied.
void best_time_update();

// Makes every completed replay in "replays/" a best time of each level of the
// current pack that uses its map, where it beats what "high/" holds.
void best_time_rebuild();
