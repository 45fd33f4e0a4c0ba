// SPDX-License-Identifier: GPL-3.0-or-later
// Best times: the fastest completed replay of each level, pack and ship is
// kept as a byte copy in "high/"; its time is its number of frame records.
#pragma once

#include <memory>
#include <string>

struct RebuildJob;

struct BestTimeState {
    // Frames of the best replay found when the level-completed screen opened,
    // -1 when there was none.
    int previous_best_frames = -1;
    // The rebuild under way, spread over screen steps; null when none is.
    std::shared_ptr<RebuildJob> rebuild;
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

// The rebuild: every completed replay in "replays/" becomes a best time of
// each level of the current pack that plays its map, where it beats what
// "high/" holds for that level and ship. A stored best counts only when its
// map name is the level's. Only a replay that plays to its recorded end
// with its recorded result (ReplayCheck, headless, without sounds) is
// copied: for each map and ship the candidates are checked fastest first,
// and the first that passes is taken; each one that fails is skipped with
// one line on stderr.
//
// The work is measured in units (a record read is one, a step played
// REBUILD_STEP_WORK, a Game built REBUILD_GAME_WORK) so that a screen step
// can do a bounded share of it and show progress.
constexpr int REBUILD_RECORD_WORK = 1;
constexpr int REBUILD_FILE_WORK = 64;
constexpr int REBUILD_STEP_WORK = 96;
constexpr int REBUILD_GAME_WORK = 24000;
constexpr int REBUILD_WORK_PER_FRAME = 40000;

struct RebuildProgress {
    bool running = false;
    int files_read = 0;  // replays and stored bests summarised
    int files_total = 0;
    int checked = 0;  // candidates played
    int copied = 0;   // best times written
    int skipped = 0;  // candidates that did not play as recorded
};

// Starts a rebuild over the current folder (any one under way is dropped).
void best_time_rebuild_start();
// Does at most work units of it (a single piece of work is never split
// below its own size, so work should be at least REBUILD_GAME_WORK) and
// returns the units done; 0 once nothing is left.
int best_time_rebuild_step(int work = REBUILD_WORK_PER_FRAME);
RebuildProgress best_time_rebuild_progress();

// The whole rebuild at once.
void best_time_rebuild();
