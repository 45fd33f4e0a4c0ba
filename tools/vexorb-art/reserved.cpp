// SPDX-License-Identifier: GPL-3.0-or-later
#include "reserved.h"

#include "world/tile_roles.h"

// Expands the inclusive ranges of TILE_ROLES, so 4..7 gives 4, 5, 6 and 7.
std::vector<int> reserved_cells() {
    std::vector<int> v;
    for (const TileRole& r : TILE_ROLES)
        for (int n = r.first; n <= r.last; n++) v.push_back(n);
    return v;
}
