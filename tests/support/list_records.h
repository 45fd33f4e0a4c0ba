// SPDX-License-Identifier: GPL-3.0-or-later
// The elements of one of the game's lists as a vector, in list order. The
// walk goes through a view, so the list's own cursor stays where it was.
#pragma once

#include <vector>

#include "util/list.h"

template <typename T>
std::vector<T*> records(const List<T>& list) {
    std::vector<T*> out;
    List<T> view(list);
    T* e;
    while (view.iterate(e)) out.push_back(e);
    return out;
}
