// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/plan_level.h"

#include <cstdio>

#include "libsound/mix_plan.h"
#include "libsound/synth.h"

// Scales a sound to the loudness its plan gives for a name, which plan_name_of derives from a
// source path. plan_level looks up the target, measures, scales and measures again.
std::string plan_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.rfind('.');
    // A dot in first place is part of the name, so ".recipe" does not become empty.
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

bool plan_level(const std::string& plan_path, const std::string& name, std::vector<double>& mix,
                Loudness& measured, double& planned_db, std::string& error) {
    MixPlan plan;
    if (!mix_plan_load(plan_path, plan, error)) return false;
    const auto it = plan.loudness_db.find(name);
    if (it == plan.loudness_db.end()) {
        error = plan_path + ": has no loudness for '" + name + "'";
        return false;
    }
    planned_db = it->second;
    const Loudness raw = measure_loudness(mix, SOUND_RATE);
    // Silence measures -200 dB; a gain worked out from that would be enormous.
    if (raw.loudness_db < -150.0) {
        error = "the sound is silent";
        return false;
    }
    const double gain = mix_gain(raw.loudness_db, planned_db);
    for (double& s : mix) s *= gain;
    // The peak is checked on the scaled samples, so mix is already changed when this check fails.
    measured = measure_loudness(mix, SOUND_RATE);
    if (measured.peak_db > MIX_PEAK_LIMIT_DB) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "at its planned %.1f dB its peak would be %.1f dBFS, above %.1f: it would clip",
                      planned_db, measured.peak_db, MIX_PEAK_LIMIT_DB);
        error = text;
        return false;
    }
    return true;
}
