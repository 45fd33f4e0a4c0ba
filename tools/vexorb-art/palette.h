// SPDX-License-Identifier: GPL-3.0-or-later
// The one shared palette of the in-level art: named colours and ramps
// (dark to light runs of named colours used for lit materials).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Palette {
    std::map<std::string, Rgb> colours;
    std::map<std::string, std::vector<Rgb>> ramps;

    bool has_colour(const std::string& name) const { return colours.count(name) != 0; }
    bool has_ramp(const std::string& name) const { return ramps.count(name) != 0; }
    // Throws ArtError naming the caller's place when the name is unknown.
    Rgb colour(const std::string& name, const std::string& place) const;
    const std::vector<Rgb>& ramp(const std::string& name, const std::string& place) const;
    // Ramp entry with the level clamped into the ramp.
    Rgb shade(const std::string& ramp_name, int level, const std::string& place) const;
};

// Reads "colour NAME R G B" and "ramp NAME COLOUR..." lines.
Palette load_palette(const std::string& path);
