// SPDX-License-Identifier: GPL-3.0-or-later
// The mix plan (data/sound/mix.txt): the loudness each sound and piece of
// music is made to have, one "NAME DB reason..." line each; "#" comments.
#pragma once

#include <map>
#include <string>

struct MixPlan {
    std::map<std::string, double> loudness_db;
};

// False with "path:line: what" on a fault: a line without a loudness, a
// loudness outside -40..-3 dB, a name given twice.
bool mix_plan_load(const std::string& path, MixPlan& plan, std::string& error);
bool mix_plan_parse(const std::string& text, const std::string& path, MixPlan& plan, std::string& error);

// The highest peak a sound may have once brought to its plan: a decibel
// under full scale, room for the codec's ripple.
constexpr double MIX_PEAK_LIMIT_DB = -1.0;

// How far a finished file may lie from its plan.
constexpr double MIX_TOLERANCE_DB = 1.5;

// The factor that brings a mix of the given loudness to the target.
double mix_gain(double loudness_db, double target_db);
