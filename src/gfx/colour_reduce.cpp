// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/colour_reduce.h"

#include <algorithm>

namespace {

// Builds a small palette for a set of pixels and maps colours onto it. reduce_colours returns the
// distinct colours if they fit. Otherwise it keeps splitting the box with the widest channel
// range, using measure to rank boxes and mean to turn them into colours. ColourMatcher then
// answers lookups from a map, searching the palette only for colours it has not met.
int channel(uint32_t c, int which) { return (int)((c >> (16 - 8 * which)) & 0xFF); }

struct Box {
    // A half-open range within the sorted copy in reduce_colours, valid only while that vector
    // lives.
    std::vector<uint32_t>::iterator begin, end;
    int widest = 0;
    int range = -1;
};

void measure(Box& box) {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (auto it = box.begin; it != box.end; ++it)
        for (int k = 0; k < 3; k++) {
            low[k] = std::min(low[k], channel(*it, k));
            high[k] = std::max(high[k], channel(*it, k));
        }
    box.range = -1;
    for (int k = 0; k < 3; k++)
        if (high[k] - low[k] > box.range) {
            box.range = high[k] - low[k];
            box.widest = k;
        }
}

uint32_t mean(const Box& box) {
    long long sum[3] = {0, 0, 0};
    long long n = box.end - box.begin;
    for (auto it = box.begin; it != box.end; ++it)
        for (int k = 0; k < 3; k++) sum[k] += channel(*it, k);
    uint32_t c = 0;
    // Adding n / 2 rounds to nearest: 10 and 13 give (23 + 1) / 2 = 12.
    for (int k = 0; k < 3; k++) c = (c << 8) | (uint32_t)((sum[k] + n / 2) / n);
    return c;
}

}  // namespace

std::vector<uint32_t> reduce_colours(const std::vector<uint32_t>& pixels, int max_colours) {
    std::vector<uint32_t> sorted(pixels);
    for (uint32_t& c : sorted) c &= 0xFFFFFFu;
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint32_t> distinct(sorted);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.empty()) return {0};
    if ((int)distinct.size() <= max_colours) return distinct;
    // Cut boxes of pixels (not of distinct colours), so the colours most
    // pixels have keep the finest steps.
    std::vector<Box> boxes(1);
    boxes[0].begin = sorted.begin();
    boxes[0].end = sorted.end();
    measure(boxes[0]);
    while ((int)boxes.size() < max_colours) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.range < b.range;
        });
        // A range of 0 means one colour per box, so no cut would help. A positive range implies at
        // least two pixels, so both halves are non-empty.
        if (widest->range <= 0) break;
        // Copied because the slot is overwritten by the left half, and push_back may then move the
        // vector.
        Box box = *widest;
        int k = box.widest;
        auto middle = box.begin + (box.end - box.begin) / 2;
        // A partial sort is enough, as only the side of the median matters.
        std::nth_element(box.begin, middle, box.end,
                         [k](uint32_t a, uint32_t b) { return channel(a, k) < channel(b, k); });
        Box left{box.begin, middle}, right{middle, box.end};
        measure(left);
        measure(right);
        *widest = left;
        boxes.push_back(right);
    }
    std::vector<uint32_t> palette;
    for (const Box& box : boxes)
        if (box.end != box.begin) palette.push_back(mean(box));
    // Different boxes can share a mean, so duplicates go and the palette may end up below
    // max_colours.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

// Only a reference to the palette is kept, so it must outlive the matcher. Indices are bytes,
// which limits it to 256 entries.
ColourMatcher::ColourMatcher(const std::vector<uint32_t>& p) : palette(p) {
    for (size_t i = 0; i < palette.size(); i++) known.emplace(palette[i], (uint8_t)i);
}

uint8_t ColourMatcher::index(uint32_t colour) {
    colour &= 0xFFFFFFu;
    auto found = known.find(colour);
    if (found != known.end()) return found->second;
    int best = 0;
    long best_distance = -1;
    for (size_t i = 0; i < palette.size(); i++) {
        long d = 0;
        for (int k = 0; k < 3; k++) {
            long step = channel(colour, k) - channel(palette[i], k);
            d += step * step;
        }
        // The strict comparison lets the lower index win a tie.
        if (best_distance < 0 || d < best_distance) {
            best_distance = d;
            best = (int)i;
        }
    }
    known.emplace(colour, (uint8_t)best);
    return (uint8_t)best;
}
