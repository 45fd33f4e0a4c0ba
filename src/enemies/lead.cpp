// SPDX-License-Identifier: GPL-3.0-or-later
// The lead search of smart turrets and hunter tanks, all in single precision.
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "enemies/enemy.h"
#include "util/units.h"

namespace {

// The directions a search tries, with their cosines and sines, depend on its
// range alone. The few ranges in use are swept once and kept: the same
// calls on the same values give the same numbers, only sooner.
struct Sweep {
    float from, to;
    std::vector<float> k, c, s;
};

constexpr size_t MAX_SWEEPS = 16;
constexpr size_t MAX_SWEEP_STEPS = 4096;

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Null for a range too long to keep, or when enough ranges are kept.
const Sweep* sweep_for(float from, float to) {
    static std::vector<Sweep> sweeps;
    for (const Sweep& w : sweeps)
        if (same_bits(w.from, from) && same_bits(w.to, to)) return &w;
    if (sweeps.size() >= MAX_SWEEPS) return nullptr;
    Sweep w{from, to, {}, {}, {}};
    for (float k = from; k < to; k = (float)(k + 0.02)) {
        if (w.k.size() >= MAX_SWEEP_STEPS) return nullptr;
        w.k.push_back(k);
        w.c.push_back((float)std::cos((double)k));
        w.s.push_back((float)std::sin((double)k));
    }
    sweeps.push_back(std::move(w));
    return &sweeps.back();
}

struct Search {
    float i, j;  // the ship's speed in pixels per frame
    float dx, dy;
    float best = 10000.0f;
    float g = 0.0f;

    void consider(float k, float c, float s) {
        const float q = j * c - i * s;
        float score = 10000.0f;
        if (q != 0.0f) {
            // a: frames the ship needs to the crossing point, b: frames the
            // bullet needs; the best direction has them arrive together.
            const float a = (dx * s - dy * c) / q;
            const float b = (dx * j - dy * i) / q;
            if (b > 0.0f) score = std::fabs(a - b);
        }
        // Strict: of equal scores the earlier, smaller angle stays.
        if (score < best) {
            best = score;
            g = k;
        }
    }
};

#if defined(__SSE2__)
// The scores of four directions at once, each lane with the very operations
// (and roundings) of Search::consider. The winner is the same: the first
// direction of the lowest score below 10000 (a score that is not a number
// never wins, as in consider). Each lane keeps its own first lowest; the
// lowest of the lanes, and of those the earliest, is the first overall.
void consider_sweep(Search& search, const Sweep& w) {
    const size_t count = w.k.size();
    const __m128 i = _mm_set1_ps(search.i), j = _mm_set1_ps(search.j);
    const __m128 dx = _mm_set1_ps(search.dx), dy = _mm_set1_ps(search.dy);
    const __m128 zero = _mm_setzero_ps(), none = _mm_set1_ps(10000.0f);
    const __m128 sign = _mm_set1_ps(-0.0f);
    // b's numerator is the same for every direction.
    const __m128 b_top = _mm_set1_ps(search.dx * search.j - search.dy * search.i);
    __m128 lowest = _mm_set1_ps(search.best);
    __m128i where = _mm_set1_epi32(-1);
    __m128i at = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i four = _mm_set1_epi32(4);
    size_t n = 0;
    for (; n + 4 <= count; n += 4) {
        const __m128 c = _mm_loadu_ps(&w.c[n]), s = _mm_loadu_ps(&w.s[n]);
        const __m128 q = _mm_sub_ps(_mm_mul_ps(j, c), _mm_mul_ps(i, s));
        const __m128 a = _mm_div_ps(_mm_sub_ps(_mm_mul_ps(dx, s), _mm_mul_ps(dy, c)), q);
        const __m128 b = _mm_div_ps(b_top, q);
        const __m128 use = _mm_and_ps(_mm_cmpneq_ps(q, zero), _mm_cmpgt_ps(b, zero));
        const __m128 diff = _mm_andnot_ps(sign, _mm_sub_ps(a, b));
        const __m128 score = _mm_or_ps(_mm_and_ps(use, diff), _mm_andnot_ps(use, none));
        // False for a score that is not a number.
        const __m128 better = _mm_cmplt_ps(score, lowest);
        lowest = _mm_or_ps(_mm_and_ps(better, score), _mm_andnot_ps(better, lowest));
        const __m128i take = _mm_castps_si128(better);
        where = _mm_or_si128(_mm_and_si128(take, at), _mm_andnot_si128(take, where));
        at = _mm_add_epi32(at, four);
    }
    alignas(16) float lane_lowest[4];
    alignas(16) int lane_where[4];
    _mm_store_ps(lane_lowest, lowest);
    _mm_store_si128((__m128i*)lane_where, where);
    int first = -1;
    for (int lane = 0; lane < 4; lane++) {
        if (lane_where[lane] < 0) continue;
        if (first < 0 || lane_lowest[lane] < search.best ||
            (lane_lowest[lane] == search.best && lane_where[lane] < first)) {
            search.best = lane_lowest[lane];
            first = lane_where[lane];
        }
    }
    if (first >= 0) search.g = w.k[(size_t)first];
    for (; n < count; n++) search.consider(w.k[n], w.c[n], w.s[n]);
}
#else
void consider_sweep(Search& search, const Sweep& w) {
    for (size_t n = 0; n < w.k.size(); n++) search.consider(w.k[n], w.c[n], w.s[n]);
}
#endif

}  // namespace

float lead_angle_search(int dx, int dy, int ship_vx, int ship_vy, float from, float to) {
    Search search{(float)ship_vx / SUBPIXELS, (float)ship_vy / SUBPIXELS, (float)dx, (float)dy};
    if (const Sweep* w = sweep_for(from, to)) {
        consider_sweep(search, *w);
    } else {
        for (float k = from; k < to; k = (float)(k + 0.02))
            search.consider(k, (float)std::cos((double)k), (float)std::sin((double)k));
    }
    return search.g;
}
