// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a rendered sound or piece to its loudness in the mix plan.
#pragma once

#include <string>
#include <vector>

#include "libsound/loudness.h"

// The stem of a source path: "data/sound/shot.recipe" -> "shot", the name
// the plan knows it by.
std::string plan_name_of(const std::string& path);

// Scales mix (at SOUND_RATE) to the plan's loudness for name. False with a
// reason when the plan cannot be read, does not name it, the sound is
// silent, or its peak would pass MIX_PEAK_LIMIT_DB. measured is the result
// after scaling.
bool plan_level(const std::string& plan_path, const std::string& name, std::vector<double>& mix,
                Loudness& measured, double& planned_db, std::string& error);
