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

// Frames of the best copy at path when it is a completed replay of map_name
// flown with ship, else -1. A copy's path follows the level's place in its
// pack, so after a pack is reordered or a level redesigned under a new map
// name the copy there may be another level's: it speaks for none.
int level_best_frames(const std::string& path, const std::string& map_name, int ship);

// After a completed level: notes the stored best of this level's map and ship
// in previous_best_frames and replaces it with the attempt just recorded when
// that one is faster (a copy of another map is replaced whatever its time). The
// recording must be the play that was just finished: completed, of the same
// length, map and ship; otherwise nothing is copied.
void best_time_update();

// Makes every completed replay in "replays/" a best time of each level of the
// current pack that uses its map, where it beats what "high/" holds.
void best_time_rebuild();
