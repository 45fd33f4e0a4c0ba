// SPDX-License-Identifier: GPL-3.0-or-later
#include "reserved.h"

namespace {

void add(std::vector<int>& v, int from, int to) {
    for (int n = from; n <= to; n++) v.push_back(n);
}

}  // namespace

std::vector<int> reserved_cells() {
    std::vector<int> v;
    add(v, 24, 28);
    add(v, 30, 37);
    add(v, 64, 70);
    add(v, 76, 79);
    add(v, 110, 119);
    add(v, 130, 130);
    add(v, 132, 132);
    add(v, 136, 139);
    add(v, 144, 148);
    add(v, 150, 167);
    add(v, 170, 183);
    add(v, 196, 203);
    add(v, 216, 219);
    add(v, 236, 254);
    add(v, 256, 299);
    add(v, 302, 340);
    add(v, 342, 342);
    add(v, 344, 344);
    add(v, 346, 360);
    add(v, 362, 362);
    add(v, 364, 364);
    add(v, 366, 383);
    add(v, 386, 397);
    add(v, 400, 403);
    add(v, 406, 417);
    add(v, 420, 423);
    add(v, 426, 437);
    add(v, 446, 457);
    add(v, 460, 468);
    return v;
}
