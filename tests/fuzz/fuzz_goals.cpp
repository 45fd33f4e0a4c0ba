// SPDX-License-Identifier: GPL-3.0-or-later
// progress.cfg and maps/goals.txt: whatever either reader takes in, what it
// writes back reads again as the same table, and every mark has a ship.
#include <cstdint>
#include <string>

#include "packs/goals_table.h"
#include "replay/progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text((const char*)data, size);
    std::string fault;
    ProgressTable progress;
    if (progress_parse(text, progress, fault)) {
        ProgressTable again;
        if (!progress_parse(progress_format(progress), again, fault) || again.marks != progress.marks)
            __builtin_trap();
        for (const auto& [key, mark] : progress.marks)
            if (std::get<2>(key) < 0 || std::get<2>(key) > 2 || mark == MARK_NONE) __builtin_trap();
    } else if (!progress.marks.empty()) {
        __builtin_trap();
    }
    GoalsTable goals;
    if (goals_table_parse(text, goals, fault)) {
        GoalsTable again;
        if (!goals_table_parse(goals_table_format(goals), again, fault) ||
            goals_table_format(again) != goals_table_format(goals))
            __builtin_trap();
    }
    return 0;
}
