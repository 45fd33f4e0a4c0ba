// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/demo_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "packs/pack.h"
#include "play/game.h"
#include "replay/replay_file.h"
#include "shell/keys.h"
#include "util/file_replace.h"
#include "util/regular_file.h"

namespace {

// Plays a demo script through a headless Game and writes each step to a replay file. demo_record
// settles the level with demo_level, builds the Game, then has record_steps feed it keys while the
// replay is written under a temporary name. The level is settled first because both the Game and
// the replay header need its map file and fuel. Only one Game is built, and the same key array
// goes to Game::cycle and to the replay record, so the file holds what was played.
bool map_readable(const std::string& map_file) {
    FILE* f = replay_open_for_reading(("maps/" + map_file).c_str());
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// The key array of one step: the run's keys at the current bindings.
void fill_keys(const DemoRun& run, Uint8* keys) {
    // The order must be that of DemoKey, since run.down and codes share the index k.
    const int codes[DEMO_KEY_COUNT] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    std::memset(keys, 0, KEY_COUNT);
    // A binding outside the key array is passed over, so that flight key stays up instead of
    // writing past the array.
    for (int k = 0; k < DEMO_KEY_COUNT; k++)
        if (run.down[k] && codes[k] >= 0 && codes[k] < KEY_COUNT) keys[codes[k]] = 1;
}

// Plays the script's runs into the open replay, then Escape if they end
// before the attempt does.
void record_steps(Game& game, const DemoScript& script, FILE* file, DemoOutcome& outcome) {
    // With runs of 6 and 12 steps and a level that ends on step 10, this gives frames 10 and
    // unused_steps 8.
    Uint8 keys[KEY_COUNT];
    int result = 0;
    for (const DemoRun& run : script.runs) {
        for (int s = 0; s < run.steps; s++) {
            if (result != 0) {
                // The loops go on after the end only to count what is left; the game is not
                // stepped again.
                outcome.unused_steps++;
                continue;
            }
            fill_keys(run, keys);
            result = game.cycle(keys);
            // Written after the step because the record carries the result that step returned.
            replay_write_frame(file, keys, result);
            outcome.frames++;
        }
    }
    // Also taken when the script has no runs at all, so at least one record is written.
    if (result == 0) {
        // Out of keys: Escape, which a replay never holds, ends the attempt.
        std::memset(keys, 0, sizeof keys);
        keys[KEY_ESCAPE] = 1;
        result = game.cycle(keys);
        replay_write_frame(file, keys, result);
        outcome.frames++;
        outcome.ran_out = true;
    }
    outcome.result = result;
}

}  // namespace

bool demo_level(const DemoScript& script, std::string& map_file, int& fuel, std::string& error) {
    if (!script.pack.empty()) {
        // pack_load takes no argument: the name has to be in pack_file_name before the call.
        std::snprintf(pack_file_name, sizeof pack_file_name, "%s", script.pack.c_str());
        if (!pack_load()) {
            error = "cannot read the level pack maps/" + script.pack;
            return false;
        }
        int level = script.level;
        if (!script.level_map.empty()) {
            // Stops at the first level that plays the map, so a map used twice in a pack means its
            // earlier level. A match at index 2 gives level 3.
            for (int i = 0; i < level_count && level == 0; i++)
                if (script.level_map == level_map_file[i]) level = i + 1;
            if (level == 0) {
                error = "maps/" + script.pack + " has no level that plays " + script.level_map;
                return false;
            }
        }
        // The script parser allows numbers up to 64 whatever the pack holds; the pack's own count
        // is known only now.
        if (level > level_count) {
            error = "maps/" + script.pack + " has " + std::to_string(level_count) + " levels, not " +
                    std::to_string(level);
            return false;
        }
        map_file = level_map_file[level - 1];
        fuel = level_fuel[level - 1];
    } else {
        map_file = script.map;
        fuel = script.fuel;
    }
    // Checked for both kinds of level, as a pack's fuel has not been through the script parser's
    // range check.
    if (fuel < 0 || fuel > 255) {
        error = "level fuel " + std::to_string(fuel) + " does not fit the replay's fuel byte (0..255)";
        return false;
    }
    if (!map_readable(map_file)) {
        error = "cannot read the map file maps/" + map_file;
        return false;
    }
    return true;
}

bool demo_record(const DemoScript& script, const std::string& out_path, DemoOutcome& outcome, std::string& error) {
    outcome = DemoOutcome();
    // Tried before the level is loaded and played, so an unwritable target fails early.
    if (!replace_check(out_path)) {
        error = "cannot write " + out_path + ": " + file_error_text(errno);
        return false;
    }
    std::string map_file;
    int fuel = 0;
    if (!demo_level(script, map_file, fuel, error)) return false;
    std::unique_ptr<Game> game(new Game("graphics/", "sound/", "maps/", fuel, map_file.c_str(), script.ship));
    if (!game->is_valid()) {
        const char* missing = missing_tile_sheet("graphics/");
        error = std::string("cannot load ") + (missing != nullptr ? missing : "the tile sheets");
        return false;
    }
    // Recorded beside the target and renamed over it: a failed run never
    // leaves a replay that looks complete.
    bool recorded = replace_file(out_path, [&](const std::string& temp_path) {
        FILE* file = replay_create(temp_path.c_str(), map_file.c_str(), fuel, script.ship);
        if (file == nullptr) {
            error = "cannot create " + temp_path + ": " + file_error_text(errno);
            return false;
        }
        record_steps(*game, script, file, outcome);
        // The stream's error flag must be read before fclose. The close comes first in the return
        // expression so that it happens even after a failed write, and its own failure counts too.
        bool written = std::ferror(file) == 0;
        return std::fclose(file) == 0 && written;
    });
    // A reason set inside the callback is more exact and is kept.
    if (!recorded && error.empty()) error = "cannot write " + out_path + ": " + file_error_text(errno);
    return recorded;
}
