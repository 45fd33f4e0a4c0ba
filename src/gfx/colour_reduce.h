// SPDX-License-Identifier: GPL-3.0-or-later
// Fewer colours for pictures that need a palette (GIF): the colours as they
// are when there are few enough, a median cut otherwise.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// At most max_colours colours (0xRRGGBB) standing for the pixels given:
// every distinct colour when there are no more than max_colours, else the
// means of boxes cut at the median of their widest channel. Never empty.
std::vector<uint32_t> reduce_colours(const std::vector<uint32_t>& pixels, int max_colours);

// The palette entry for a colour: its own when the palette has it, else the
// nearest (remembered, so each colour is searched for once).
class ColourMatcher {
public:
    explicit ColourMatcher(const std::vector<uint32_t>& palette);
    uint8_t index(uint32_t colour);

private:
    const std::vector<uint32_t>& palette;
    std::unordered_map<uint32_t, uint8_t> known;
};
