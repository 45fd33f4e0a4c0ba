// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "art_error.h"
#include "util/decimal_word.h"
#include "util/regular_file.h"

// Reads the palette text into named colours and ramps and answers lookups by name. Both kinds
// share one set of names, so a name means either a colour or a ramp, not both. A ramp stores
// copies of its colours, looked up as its line is read, so those colours must be defined further
// up. Failed lookups throw ArtError starting with the place the caller passed in.
Rgb Palette::colour(const std::string& name, const std::string& place) const {
    auto it = colours.find(name);
    if (it == colours.end()) throw ArtError(place + "unknown colour '" + name + "'");
    return it->second;
}

const std::vector<Rgb>& Palette::ramp(const std::string& name, const std::string& place) const {
    auto it = ramps.find(name);
    if (it == ramps.end()) throw ArtError(place + "unknown ramp '" + name + "'");
    return it->second;
}

// In a ramp of five shades, level 7 gives entry 4 and level -2 gives entry 0. This relies on the
// ramp not being empty, which load_palette ensures by asking for two colours or more.
Rgb Palette::shade(const std::string& ramp_name, int level, const std::string& place) const {
    const std::vector<Rgb>& r = ramp(ramp_name, place);
    if (level < 0) level = 0;
    if (level >= (int)r.size()) level = (int)r.size() - 1;
    return r[(size_t)level];
}

namespace {

int read_component(std::istringstream& in, const std::string& place) {
    std::string word;
    if (!(in >> word)) throw ArtError(place + "colour needs three components 0..255");
    int v;
    if (!decimal_word(word, 0, 255, v)) throw ArtError(place + "bad colour component '" + word + "'");
    return v;
}

}  // namespace

Palette load_palette(const std::string& path) {
    std::string whole;
    if (!read_regular_file(path, whole))
        throw ArtError(path + ": cannot open the palette: " + file_error_text(errno));
    std::istringstream file(whole);
    Palette p;
    std::string text;
    int line = 0;
    while (std::getline(file, text)) {
        line++;
        size_t hash = text.find('#');
        // A '#' cuts the line anywhere. Blank and comment-only lines then have no keyword and are
        // skipped, but still count towards the line number in messages.
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream in(text);
        std::string keyword, name;
        if (!(in >> keyword)) continue;
        const std::string place = where(path, line);
        if (!(in >> name)) throw ArtError(place + "'" + keyword + "' needs a name");
        if (keyword == "colour") {
            if (p.colours.count(name) || p.ramps.count(name))
                throw ArtError(place + "'" + name + "' is defined twice");
            Rgb c;
            // One statement per component fixes the reading order. Each value is already within
            // 0..255, so the cast loses nothing.
            c.r = (uint8_t)read_component(in, place);
            c.g = (uint8_t)read_component(in, place);
            c.b = (uint8_t)read_component(in, place);
            // Black is the transparent key of every picture and the empty
            // value of the mask; drawn colours stay clearly above it.
            if (c.r + c.g + c.b < 28)
                throw ArtError(place + "'" + name + "' is darker than (8,8,12): it would read as transparent");
            p.colours[name] = c;
        } else if (keyword == "ramp") {
            if (p.colours.count(name) || p.ramps.count(name))
                throw ArtError(place + "'" + name + "' is defined twice");
            std::vector<Rgb> shades;
            // The entries run to the end of the line and are looked up as colours only, so a ramp
            // cannot contain another ramp.
            std::string entry;
            while (in >> entry) shades.push_back(p.colour(entry, place));
            if (shades.size() < 2) throw ArtError(place + "a ramp needs at least two colours");
            p.ramps[name] = shades;
        } else {
            throw ArtError(place + "unknown keyword '" + keyword + "'");
        }
        std::string rest;
        // Catches a fourth number on a colour line. A ramp line has no words left by now.
        if (in >> rest) throw ArtError(place + "unexpected '" + rest + "'");
    }
    return p;
}
