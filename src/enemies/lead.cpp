// The lead search of smart turrets and hunter tanks, all in single precision.
#include <cmath>

#include "enemies/enemy.h"

float lead_angle_search(int dx, int dy, int ship_vx, int ship_vy, float from, float to) {
    const float i = (float)ship_vx / 512.0f;
    const float j = (float)ship_vy / 512.0f;
    float best = 10000.0f;
    float g = 0.0f;
    for (float k = from; k < to; k = (float)(k + 0.02)) {
        const float c = (float)std::cos((double)k);
        const float s = (float)std::sin((double)k);
        const float q = j * c - i * s;
        float score = 10000.0f;
        if (q != 0.0f) {
            // a: frames the ship needs to the crossing point, b: frames the
            // bullet needs; the best direction has them arrive together.
            const float a = ((float)dx * s - (float)dy * c) / q;
            const float b = ((float)dx * j - (float)dy * i) / q;
            if (b > 0.0f) score = std::fabs(a - b);
        }
        // Strict: of equal scores the earlier, smaller angle stays.
        if (score < best) {
            best = score;
            g = k;
        }
    }
    return g;
}
