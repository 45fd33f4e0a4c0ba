// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settings.h"

#include <SDL/SDL_mixer.h>

#include <cmath>

#include "shell/config.h"

// Holds the table of player settings and the code that looks rows up, steps them and changes them.
// Each row carries its range and plain function pointers that read, store, format and apply its
// value, so the functions below need no case per setting. A change is clamped, stored, applied and
// then saved to the file its row names. Display rows work on globals, while the rows of
// options.cfg work on the Options passed in.
bool display_change_pending = false;

namespace {

std::string on_off(int v) { return v ? "ON" : "OFF"; }
std::string number(int v) { return std::to_string(v); }
// Buttons count from 1 on the screen, as the pads' own labels and the manual do.
std::string button(int v) { return "BUTTON " + std::to_string(v + 1); }
std::string display(int v) { return v ? "FULL SCREEN" : "WINDOW"; }
// For a factor of 3 this gives "3X (960X720)", from the 320 by 240 picture.
std::string window_size(int v) {
    return std::to_string(v) + "X (" + std::to_string(320 * v) + "X" + std::to_string(240 * v) + ")";
}

void apply_volume() { options_apply_volume(); }
// No video mode is set here; raising the flag leaves that to the loop, after setting_change has
// returned.
void apply_display() {
    config_display_chosen();
    display_change_pending = true;
}

// Buttons are stored from 0, so the pad rows run from 0 to 15 and show BUTTON 1 to BUTTON 16.
constexpr int LAST_BUTTON = 15;

// The screen lists these from top to bottom.
const SettingRow ROWS[] = {
    {"DISPLAY", SAVED_IN_VEXORB_CFG, nullptr, 0, 1, [](const Options&) { return fullscreen ? 1 : 0; },
     [](Options&, int v) { fullscreen = v != 0; }, display, apply_display, STATE_OPTIONS},
    {"WINDOW SIZE", SAVED_IN_VEXORB_CFG, nullptr, 1, 4, [](const Options&) { return scale_factor; },
     [](Options&, int v) { scale_factor = v; }, window_size, apply_display, STATE_OPTIONS},
    {"GHOST OF BEST RUN", SAVED_IN_OPTIONS_CFG, "ghost", 0, 1,
     [](const Options& o) { return o.ghost ? 1 : 0; }, [](Options& o, int v) { o.ghost = v != 0; }, on_off,
     nullptr, STATE_OPTIONS},
    {"CATCH HINT", SAVED_IN_OPTIONS_CFG, "hints", 0, 1, [](const Options& o) { return o.hints ? 1 : 0; },
     [](Options& o, int v) { o.hints = v != 0; }, on_off, nullptr, STATE_OPTIONS},
    {"ASSIST SPEED", SAVED_IN_OPTIONS_CFG, "assist", 0, ASSIST_LEVELS - 1,
     [](const Options& o) { return o.assist; }, [](Options& o, int v) { o.assist = v; },
     [](int v) { return std::to_string(ASSIST_SPEEDS[v]) + "%"; }, nullptr, STATE_OPTIONS},
    {"EFFECTS VOLUME", SAVED_IN_OPTIONS_CFG, "effects_volume", 0, 10,
     [](const Options& o) { return o.effects_volume; }, [](Options& o, int v) { o.effects_volume = v; },
     number, apply_volume, STATE_OPTIONS},
    {"MUSIC VOLUME", SAVED_IN_OPTIONS_CFG, "music_volume", 0, 10,
     [](const Options& o) { return o.music_volume; }, [](Options& o, int v) { o.music_volume = v; },
     number, apply_volume, STATE_OPTIONS},
    {"ALL SOUND", SAVED_IN_OPTIONS_CFG, "mute", 0, 1, [](const Options& o) { return o.mute ? 1 : 0; },
     [](Options& o, int v) { o.mute = v != 0; }, [](int v) { return std::string(v ? "MUTED" : "ON"); },
     apply_volume, STATE_OPTIONS},
    {"PAD FIRE", SAVED_IN_OPTIONS_CFG, "pad_fire", 0, LAST_BUTTON,
     [](const Options& o) { return o.pad.fire; }, [](Options& o, int v) { o.pad.fire = v; }, button, nullptr,
     STATE_OPTIONS},
    {"PAD BEAM", SAVED_IN_OPTIONS_CFG, "pad_beam", 0, LAST_BUTTON,
     [](const Options& o) { return o.pad.beam; }, [](Options& o, int v) { o.pad.beam = v; }, button, nullptr,
     STATE_OPTIONS},
    {"PAD THRUST", SAVED_IN_OPTIONS_CFG, "pad_thrust", 0, LAST_BUTTON,
     [](const Options& o) { return o.pad.thrust; }, [](Options& o, int v) { o.pad.thrust = v; }, button,
     nullptr, STATE_OPTIONS},
    {"PAD RETRO", SAVED_IN_OPTIONS_CFG, "pad_retro", 0, LAST_BUTTON,
     [](const Options& o) { return o.pad.retro; }, [](Options& o, int v) { o.pad.retro = v; }, button,
     nullptr, STATE_OPTIONS},
    {"PAD PAUSE", SAVED_IN_OPTIONS_CFG, "pad_pause", 0, LAST_BUTTON,
     [](const Options& o) { return o.pad.pause; }, [](Options& o, int v) { o.pad.pause = v; }, button,
     nullptr, STATE_OPTIONS},
    {"PAD ESCAPE", SAVED_IN_OPTIONS_CFG, "pad_escape", 0, LAST_BUTTON,
     [](const Options& o) { return o.pad.escape; }, [](Options& o, int v) { o.pad.escape = v; }, button,
     nullptr, STATE_OPTIONS},
    {"REDEFINE KEYBOARD", SAVED_NOWHERE, nullptr, 0, 0, [](const Options&) { return 0; },
     [](Options&, int) {}, [](int) { return std::string(); }, nullptr, STATE_REDEFINEKEYS},
};

// Taken from the array itself, so a row added to the table is counted without a change here.
constexpr int ROW_COUNT = sizeof ROWS / sizeof ROWS[0];

}  // namespace

// The array has no end marker, so walk it only up to setting_row_count().
const SettingRow* setting_rows() { return ROWS; }
int setting_row_count() { return ROW_COUNT; }

const SettingRow* setting_named(const std::string& name) {
    // The home is tested before the name because rows kept elsewhere have a null name, which must
    // not be compared with a string.
    for (const SettingRow& row : ROWS)
        if (row.home == SAVED_IN_OPTIONS_CFG && name == row.name) return &row;
    return nullptr;
}

bool setting_change(const SettingRow& row, int value) {
    // A link row has nothing to store or save, so it counts as a success.
    if (row.home == SAVED_NOWHERE) return true;
    // Clamping comes before storing because other code relies on the range: the ASSIST SPEED text
    // uses its value as an array index.
    value = value < row.min ? row.min : value > row.max ? row.max : value;
    row.set(options, value);
    // The apply functions take no value, so the new one must already be stored when they run.
    if (row.apply != nullptr) row.apply();
    return row.home == SAVED_IN_VEXORB_CFG ? config_save() : options_save();
}

int setting_step(const SettingRow& row, int value, int delta) {
    int next = value + delta;
    // Only a range of exactly two values wraps: ON at 1 stepped by +1 gives 2, which is past max,
    // and returns to 0.
    if (row.max - row.min == 1) return next > row.max ? row.min : next < row.min ? row.max : next;
    // Longer ranges stop at their ends, so window size 4 stepped by +1 stays 4.
    return next < row.min ? row.min : next > row.max ? row.max : next;
}

int effects_mix_volume(int volume) {
    // Zero needs its own case, since the formula below would give about 4 rather than silence.
    if (volume <= 0) return 0;
    if (volume >= 10) return MIX_MAX_VOLUME;
    // With a full volume of 128, step 9 gives 128 * 10^-0.15, rounded to 91, and step 1 gives 6.
    return (int)std::lround(MIX_MAX_VOLUME * std::pow(10.0, -3.0 * (10 - volume) / 20.0));
}
