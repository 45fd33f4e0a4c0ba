// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/best_time.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "packs/pack.h"
#include "play/game.h"
#include "replay/file_ops.h"
#include "replay/replay_check.h"
#include "replay/replay_file.h"
#include "shell/globals.h"
#include "util/dir_list.h"
#include "util/regular_file.h"

// Keeps the fastest completed replay of each level and ship as a file under high/.
// best_time_update compares the run just played with the stored best and copies its replay if it
// is faster. A rebuild instead reads the stored bests and everything in replays/, then plays the
// promising ones back and stores those that hold up. It is cut into steps of limited work: start
// it once, then call the step function until it returns 0. The pack and level globals must stay
// the same meanwhile, as the job's tables are laid out from them.
BestTimeState best_time;

namespace {

// Indexed by ship number; best_replay_path turns away numbers outside 0 to 2 first.
const char* const ship_letters[3] = {"SR", "VP", "XT"};

struct ReplaySummary {
    int result = -1;
    int ship = -1;
    int frames = 0;
    char map_name[REPLAY_MAP_NAME_SIZE] = {0};
};

ReplaySummary summarise(const std::string& path) {
    ReplaySummary s;
    s.result = read_replay_info(path.c_str(), s.ship, s.frames, s.map_name);
    return s;
}

// "high/" may have been removed while the game runs.
bool store_best(const std::string& source, const std::string& best) {
    // The result is ignored because the folder usually exists already; if it truly cannot be made,
    // the copy fails and reports it.
    mkdir("high", 0755);
    if (copy_file(source.c_str(), best.c_str())) return true;
    std::fprintf(stderr, "vexorb: cannot store the best time %s: %s\n", best.c_str(), file_error_text(errno));
    return false;
}

}  // namespace

// The pack name is cut at its first dot and the level padded to three digits: "demo.pack", level
// 7, ship 1 gives "high/demo-007-VP.rpl". An unknown ship gives an empty path, which callers test
// for.
std::string best_replay_path(const char* pack_file, int level, int ship) {
    if (ship < 0 || ship > 2) return "";
    std::string pack = pack_file;
    size_t dot = pack.find('.');
    if (dot != std::string::npos) pack.erase(dot);
    char level_text[16];
    std::snprintf(level_text, sizeof level_text, "%.3i", level);
    return "high/" + pack + "-" + level_text + "-" + ship_letters[ship] + ".rpl";
}

// Gives -1 for an empty path or a replay that does not end with the level done. Map and ship are
// not compared here, unlike in level_best_frames.
int completed_replay_frames(const std::string& path) {
    if (path.empty()) return -1;
    ReplaySummary s = summarise(path);
    return s.result == CYCLE_LEVEL_DONE ? s.frames : -1;
}

// A stored file counts only if it was flown on this map with this ship, so a best left from a
// level that now has another map is treated as none.
int level_best_frames(const std::string& path, const std::string& map_name, int ship) {
    if (path.empty()) return -1;
    ReplaySummary s = summarise(path);
    if (s.result != CYCLE_LEVEL_DONE || s.ship != ship || map_name != s.map_name) return -1;
    return s.frames;
}

void best_time_update() {
    int play_frames = level_frames;
    std::string best = best_replay_path(pack_file_name, current_level, chosen_ship);
    const bool level_known = current_level >= 0 && current_level < level_count;
    // Set on every call, also when nothing gets stored; -1 means there was no best that counts.
    previous_best_frames =
        level_known ? level_best_frames(best, level_map_file[current_level], chosen_ship) : -1;
    // An equal time keeps the stored replay.
    if (previous_best_frames != -1 && previous_best_frames <= play_frames) return;
    if (best.empty() || replay_number < 1 || !level_known) return;
    // replay_number is one past the replay wanted, hence the test for at least 1 above.
    std::string source = numbered_replay_path(replay_number - 1);
    ReplaySummary s = summarise(source);
    // The file must describe the run just played in result, length, ship and map; otherwise an
    // older replay could be stored under this run's time.
    if (s.result != CYCLE_LEVEL_DONE || s.frames != play_frames || s.ship != chosen_ship ||
        level_map_file[current_level] != s.map_name)
        return;
    store_best(source, best);
}

namespace {

// One replay's header and its records counted up to the first with a result,
// as read_replay_info counts them, a share at a time.
struct Summary {
    std::string path;
    FILE* file = nullptr;
    bool opened = false;
    bool done = false;
    bool usable = false;  // a header of a known ship and a safe map name
    // 0 while records are still being counted, -1 for an unusable or cut-off replay, otherwise the
    // result byte that ended the count.
    int result = -1;
    int ship = -1;
    int frames = 0;
    std::string map;

    ~Summary() {
        if (file != nullptr) std::fclose(file);
    }

    // Goes on for at most left units (or one piece of work when fresh, that
    // is when nothing else was done in this step); the units used.
    int read(int left, bool fresh) {
        int used = 0;
        if (!opened) {
            // Returning 0 tells the caller that the next piece does not fit into this step. A
            // fresh step opens the file whatever it costs, so even a tiny allowance makes
            // progress.
            if (!fresh && left < REBUILD_FILE_WORK) return 0;
            opened = true;
            used += REBUILD_FILE_WORK;
            file = replay_open_for_reading(path.c_str());
            ReplayHeader header;
            if (file == nullptr || !replay_read_header(file, header)) return finish(used);
            usable = true;
            ship = header.ship;
            map = header.map_name;
            result = 0;
        }
        unsigned char record[64 * REPLAY_RECORD_SIZE];
        while (result == 0) {
            // Reads no more records than the buffer holds or the remaining units pay for.
            int want = std::min(64, (left - used) / REBUILD_RECORD_WORK);
            if (want <= 0) {
                if (!fresh || used > 0) break;
                want = 1;
            }
            size_t got = std::fread(record, 1, (size_t)want * REPLAY_RECORD_SIZE, file);
            int whole = (int)(got / REPLAY_RECORD_SIZE);
            // Charged by what was asked for, even when the file ends sooner.
            used += want * REBUILD_RECORD_WORK;
            for (int i = 0; i < whole && result == 0; i++) {
                frames++;
                // The last byte of a record holds its result; the first nonzero one stops the
                // count, and records after it are ignored.
                result = record[i * REPLAY_RECORD_SIZE + REPLAY_RECORD_SIZE - 1];
            }
            // A short read without a result means the file is cut off: 100 plain records end as
            // 101 frames and result -1.
            if (result == 0 && whole < want) {
                frames++;  // the end of the file counts as one more record
                result = -1;
            }
        }
        if (result != 0) finish(0);
        return used;
    }

    // Hands used straight back so that read can close up and return in one statement. Clearing
    // file keeps the destructor from closing it twice.
    int finish(int used) {
        if (file != nullptr) std::fclose(file);
        file = nullptr;
        done = true;
        if (!usable) result = -1;
        return used;
    }
};

struct Candidate {
    // The frames are only what counting the file gave; check_group stores the replay only if
    // playing it back ends on the same number.
    std::string path;
    int frames;
};

// The levels of one map and ship, and the completed replays that might
// beat their stored bests, fastest first.
struct Group {
    std::string map;
    int ship;
    // Several levels may share a map, so one playback can serve them all.
    std::vector<int> levels;
    std::vector<Candidate> candidates;
    // Index of the candidate being played or due next; candidates.size() means the group is
    // finished.
    size_t next = 0;
};

}  // namespace

// A rebuild in progress, able to pause between any two calls of step. It first reads every path in
// turn, filling stored_frames and the groups' candidates, then goes through the groups and plays
// candidates back. reading, or game, file and check, hold the piece left half done.
struct RebuildJob {
    RebuildProgress progress;
    // First the stored bests of every level and ship, then the replays.
    std::vector<std::string> paths;
    // Paths below this index are stored bests, ordered by level and then ship.
    size_t stored_count = 0;
    size_t next_path = 0;
    std::unique_ptr<Summary> reading;
    std::vector<int> stored_frames;  // per level * 3 + ship; -1 none that counts
    std::vector<Group> groups;
    size_t group = 0;
    bool grouped = false;
    // The candidate being played.
    std::unique_ptr<Game> game;
    FILE* file = nullptr;
    std::unique_ptr<ReplayCheck> check;

    ~RebuildJob() { end_play(); }

    void end_play() {
        // The check was given both the Game and the file, so it goes before them.
        check.reset();
        game.reset();
        if (file != nullptr) std::fclose(file);
        file = nullptr;
    }

    // Level 4 with ship 2 is entry 14, the same place its path has in paths.
    int& stored(int level, int ship) { return stored_frames[(size_t)level * 3 + (size_t)ship]; }

    void take_summary(const Summary& s) {
        // step has already moved next_path past the file just read.
        size_t index = next_path - 1;
        if (index < stored_count) {
            // A stored best counts only for the map it was flown on.
            int level = (int)(index / 3), ship = (int)(index % 3);
            if (s.result == CYCLE_LEVEL_DONE && s.map == level_map_file[level])
                stored(level, ship) = s.frames;
            return;
        }
        if (s.result != CYCLE_LEVEL_DONE || s.ship < 0 || s.ship > 2) return;
        for (Group& g : groups)
            if (g.ship == s.ship && g.map == s.map) g.candidates.push_back(Candidate{s.path, s.frames});
    }

    // Whether a level of the group still wants a replay of frames.
    bool wanted(const Group& g, int frames) {
        // One level without a best, or with a slower one, is enough; an equal time is not wanted.
        for (int level : g.levels) {
            int best = stored(level, g.ship);
            if (best == -1 || frames < best) return true;
        }
        return false;
    }

    void store(const Group& g, const Candidate& c) {
        for (int level : g.levels) {
            int best = stored(level, g.ship);
            if (best != -1 && c.frames >= best) continue;
            if (store_best(c.path, best_replay_path(pack_file_name, level, g.ship))) {
                // Noted only after the copy succeeded, so a failed copy leaves the old best
                // standing.
                stored(level, g.ship) = c.frames;
                progress.copied++;
            }
        }
    }

    // Plays the group's candidates fastest first, for at most left units (or
    // one piece of work when fresh); the units used.
    int check_group(Group& g, int left, bool fresh) {
        int used = 0;
        for (;;) {
            bool first = fresh && used == 0;
            // A playback left over from an earlier step skips the setup and goes on where it
            // stopped.
            if (check == nullptr) {
                // The candidates are sorted, so if this one is too slow the rest are too: with
                // every best at 500 frames, a 510 ends the group.
                while (g.next < g.candidates.size() && !wanted(g, g.candidates[g.next].frames))
                    g.next = g.candidates.size();
                if (g.next >= g.candidates.size()) return used;
                if (!first && left - used < REBUILD_GAME_WORK) return used;
                used += REBUILD_GAME_WORK;
                const Candidate& c = g.candidates[g.next];
                ReplayHeader header;
                file = replay_open_for_reading(c.path.c_str());
                if (file == nullptr || !replay_read_header(file, header)) {
                    skip(g, "it can no longer be read");
                    continue;
                }
                // A generator of its own: the check leaves the run's draws as they were.
                game.reset(new Game("graphics/", "sound/", "maps/", header.fuel, header.map_name, header.ship,
                                    CosmeticDraws::own(1)));
                if (!game->is_valid()) {
                    skip(g, "its level cannot be built");
                    continue;
                }
                // Checked in silence.
                game->free_sounds();
                check.reset(new ReplayCheck(file, *game));
                progress.checked++;
                // The setup was this step's guaranteed piece of work, so playing must now fit into
                // what is left.
                first = false;
            }
            int steps = (left - used) / REBUILD_STEP_WORK;
            if (steps <= 0) {
                if (!first) return used;
                steps = 1;
            }
            bool over = check->play(steps);
            used += steps * REBUILD_STEP_WORK;
            if (!over) return used;
            const Candidate& c = g.candidates[g.next];
            // The playback must hold up, finish the level and take exactly the frames counted from
            // the file.
            if (check->passed() && check->result() == CYCLE_LEVEL_DONE && check->frame() == c.frames) {
                end_play();
                store(g, c);
                // No later candidate is faster, so none could improve a level this one did not.
                g.next = g.candidates.size();
                return used;
            }
            // The reason becomes a string of its own before skip destroys the check it came from.
            skip(g, check->passed() ? "it does not end with the level done" : check->why());
        }
    }

    void skip(Group& g, const std::string& why) {
        std::fprintf(stderr, "vexorb: %s is no best time: %s\n", g.candidates[g.next].path.c_str(),
                     why.c_str());
        progress.skipped++;
        end_play();
        g.next++;
    }

    // Must run before any replay is read, because take_summary drops replays that match no group.
    // If levels 0 and 3 share a map, each ship gets one group holding both levels.
    void make_groups() {
        grouped = true;
        for (int level = 0; level < level_count; level++) {
            for (int ship = 0; ship < 3; ship++) {
                Group* found = nullptr;
                for (Group& g : groups)
                    if (g.ship == ship && g.map == level_map_file[level]) found = &g;
                if (found == nullptr) {
                    groups.push_back(Group{level_map_file[level], ship, {}, {}, 0});
                    found = &groups.back();
                }
                found->levels.push_back(level);
            }
        }
    }

    // Does pieces of work until the allowance is spent or the next piece does not fit, and returns
    // the units used. The first piece runs regardless of size, so the result can exceed work.
    int step(int work) {
        int used = 0;
        for (;;) {
            bool fresh = used == 0;
            if (next_path < paths.size() || reading != nullptr) {
                if (reading == nullptr) {
                    reading.reset(new Summary());
                    reading->path = paths[next_path++];
                }
                int done = reading->read(work - used, fresh);
                used += done;
                if (!reading->done) {
                    // Nothing done means the file has to wait for the next step; otherwise reading
                    // goes on while units remain.
                    if (done == 0 || used >= work) break;
                    continue;
                }
                take_summary(*reading);
                reading.reset();
                progress.files_read++;
                // The last file is in, so the candidates are complete and can be sorted once
                // before any is played.
                if (next_path == paths.size()) {
                    // Fastest first; among equals the first in the folder's order.
                    for (Group& g : groups)
                        std::stable_sort(
                            g.candidates.begin(), g.candidates.end(),
                            [](const Candidate& a, const Candidate& b) { return a.frames < b.frames; });
                }
                continue;
            }
            if (group >= groups.size()) break;
            Group& g = groups[group];
            int done = check_group(g, work - used, fresh);
            used += done;
            // With a playback still open the group is not finished, even if its last candidate is
            // the one playing.
            if (check == nullptr && g.next >= g.candidates.size()) {
                group++;
                continue;
            }
            if (done == 0 || used >= work) break;
        }
        if (group >= groups.size() && next_path >= paths.size() && reading == nullptr)
            progress.running = false;
        return used;
    }
};

void best_time_rebuild_start() {
    // Replaces any earlier job, finished or not.
    best_time.rebuild = std::make_shared<RebuildJob>();
    RebuildJob& job = *best_time.rebuild;
    int levels = level_count > 0 ? level_count : 0;
    for (int level = 0; level < levels; level++)
        for (int ship = 0; ship < 3; ship++)
            job.paths.push_back(best_replay_path(pack_file_name, level, ship));
    // Taken before the replays are added, as it marks where the stored bests end.
    job.stored_count = job.paths.size();
    job.stored_frames.assign(job.stored_count, -1);
    job.make_groups();
    for (const std::string& name : dir_list("replays", ".rpl")) job.paths.push_back("replays/" + name);
    job.progress.running = true;
    job.progress.files_total = (int)job.paths.size();
}

// Returns 0 only when no rebuild is running, so callers can loop on the result.
int best_time_rebuild_step(int work) {
    if (best_time.rebuild == nullptr || !best_time.rebuild->progress.running) return 0;
    // A step that finishes the last piece may use no units; it still counts.
    return std::max(1, best_time.rebuild->step(work));
}

RebuildProgress best_time_rebuild_progress() {
    // A finished job is kept, so its final counts can still be asked for.
    return best_time.rebuild != nullptr ? best_time.rebuild->progress : RebuildProgress();
}

// Runs the whole rebuild before returning, in steps of 16777216 units.
void best_time_rebuild() {
    best_time_rebuild_start();
    while (best_time_rebuild_step(1 << 24) > 0) {
    }
}
