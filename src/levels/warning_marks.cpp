// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/warning_marks.h"

#include <algorithm>

namespace {
// Filters the checker's warnings through the marks of a level source. The kinds table serves both
// the test for a known word and the list shown in messages, so a kind added here reaches both.
// apply_warning_marks first drops what is marked, then reports marks left unused.
const char* const kinds[] = {WARN_KIND_TIGHT, WARN_KIND_POSTS, WARN_KIND_GUN, WARN_KIND_START, WARN_KIND_CUE};
}

bool warning_kind_known(const std::string& kind) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

std::string warning_kind_list() {
    std::string out;
    const size_t n = std::size(kinds);
    for (size_t i = 0; i < n; i++) out += std::string(i == 0 ? "" : i + 1 == n ? " or " : ", ") + kinds[i];
    return out;
}

void apply_warning_marks(std::vector<Diagnostic>& warnings, const std::vector<WarningMark>& marks,
                         const std::string& source_file) {
    std::vector<bool> used(marks.size(), false);
    auto marked = [&](const Diagnostic& d) {
        bool any = false;
        // The loop runs on after a match so that duplicate marks all count as used. remove_if may
        // copy this lambda, but the copies share used by reference.
        for (size_t m = 0; m < marks.size(); m++)
            if (d.at_cell && marks[m].kind == d.kind && marks[m].column == d.cell_column &&
                marks[m].row == d.cell_row) {
                used[m] = true;
                any = true;
            }
        return any;
    };
    warnings.erase(std::remove_if(warnings.begin(), warnings.end(), marked), warnings.end());
    for (size_t m = 0; m < marks.size(); m++)
        if (!used[m])
            warnings.push_back(Diagnostic{
                source_file, marks[m].line, 0,
                "warning: the mark 'intended " + marks[m].kind + " " + std::to_string(marks[m].column) + " " +
                    std::to_string(marks[m].row) + "' matches no warning: remove it"});
}
