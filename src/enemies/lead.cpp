// The lead search of smart turrets and hunter tanks, all in single precision.
#include <cmath>
#include <cstring>
#include <vector>

#include "enemies/enemy.h"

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

}  // namespace

float lead_angle_search(int dx, int dy, int ship_vx, int ship_vy, float from, float to) {
    Search search{(float)ship_vx / 512.0f, (float)ship_vy / 512.0f, (float)dx, (float)dy};
    if (const Sweep* w = sweep_for(from, to)) {
        for (size_t n = 0; n < w->k.size(); n++) search.consider(w->k[n], w->c[n], w->s[n]);
    } else {
        for (float k = from; k < to; k = (float)(k + 0.02))
            search.consider(k, (float)std::cos((double)k), (float)std::sin((double)k));
    }
    return search.g;
}
