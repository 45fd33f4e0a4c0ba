// SPDX-License-Identifier: GPL-3.0-or-later
#include "libpilot/script_play.h"

#include <cstring>
#include <memory>

#include "play/game.h"
#include "replay/demo_record.h"
#include "shell/globals.h"

// Builds a game for the script's level and ship and feeds it the script's runs, one cycle call per
// step, until a result comes, the callback stops it or the runs are used up. script_play is the
// same loop without a callback.
bool script_play_each(const DemoScript& script, ScriptOutcome& outcome, std::string& error,
                      const std::function<bool(Game&, int, int)>& each) {
    outcome = ScriptOutcome();
    std::string map_file;
    int fuel = 0;
    if (!demo_level(script, map_file, fuel, error)) return false;
    std::unique_ptr<Game> game(new Game("graphics/", "sound/", "maps/", fuel, map_file.c_str(), script.ship));
    if (!game->is_valid()) {
        error = "cannot load the tile sheets in graphics/";
        return false;
    }
    // The order must be that of the DemoKey indices, since run.down[k] presses codes[k].
    const int codes[DEMO_KEY_COUNT] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    Uint8 keys[KEY_COUNT];
    bool stopped = false;
    for (const DemoRun& run : script.runs) {
        // Clearing releases the keys of the run before; those set next stay down for all of this
        // run's steps.
        std::memset(keys, 0, sizeof keys);
        for (int k = 0; k < DEMO_KEY_COUNT; k++)
            if (run.down[k]) keys[codes[k]] = 1;
        for (int s = 0; s < run.steps && outcome.result == 0 && !stopped; s++) {
            outcome.result = game->cycle(keys);
            outcome.frames++;
            // An empty callback counts as false here and never stops the play.
            stopped = each && !each(*game, outcome.frames, run.line);
        }
        if (outcome.result != 0 || stopped) break;
    }
    outcome.fuel_used = (double)game->get_statistic(1) / SHIP_FUEL_UNIT[script.ship];
    outcome.shots = game->get_statistic(3);
    return !stopped;
}

bool script_play(const DemoScript& script, ScriptOutcome& outcome, std::string& error) {
    return script_play_each(script, outcome, error, nullptr);
}
