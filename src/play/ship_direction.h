// SPDX-License-Identifier: GPL-3.0-or-later
// The ship's heading as a direction vector, shared by thrust and firing.
#pragma once

#include <cmath>

// The angle is formed in single precision with 3.141592 (not the full pi),
// its sine and cosine in double: heading 0 thrusts -23, not -24, and a shot
// straight up flies at -2047. Replays rely on these exact truncations.
struct ShipDirection {
    double cos_a;
    double sin_a;

    explicit ShipDirection(int heading) {
        float a = (float)(heading - 90) * 3.141592f / 180.0f;
        cos_a = std::cos((double)a);
        sin_a = std::sin((double)a);
    }
};
