// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/mix_plan.h"
#include "util/regular_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Reads the plan line by line into a map from name to loudness and stops at the first fault, with
// its path and line number in error. mix_plan_load only fetches the text and hands it on.
bool mix_plan_parse(const std::string& text, const std::string& path, MixPlan& plan, std::string& error) {
    plan = MixPlan();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        // Without a '#', find gives npos and the whole line is kept. Words after the loudness are
        // never read.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name, level;
        if (!(words >> name)) continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (!(words >> level)) {
            error = where + "'" + name + "' has no loudness";
            return false;
        }
        char* end = nullptr;
        errno = 0;
        const double db = std::strtod(level.c_str(), &end);
        // The whole word must be a number: "-16dB" leaves end at the 'd' and is refused.
        if (*end != '\0' || errno != 0 || !std::isfinite(db) || db < -40.0 || db > -3.0) {
            error = where + "loudness '" + level + "' is not a number of dB in -40..-3";
            return false;
        }
        if (!plan.loudness_db.emplace(name, db).second) {
            error = where + "'" + name + "' is planned twice";
            return false;
        }
    }
    return true;
}

bool mix_plan_load(const std::string& path, MixPlan& plan, std::string& error) {
    std::string text;
    if (!read_regular_file(path, text)) {
        error = path + ": cannot be read: " + file_error_text(errno);
        return false;
    }
    return mix_plan_parse(text, path, plan, error);
}

double mix_gain(double loudness_db, double target_db) {
    // From -22 dB to a target of -16 dB is 6 dB, a factor of about 2.
    return std::pow(10.0, (target_db - loudness_db) / 20.0);
}
