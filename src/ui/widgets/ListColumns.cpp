/*
 * Works out the widths in passes. Each pass fixes at its need every column whose proportional
 * share would be narrower than that need, then recomputes the shares for the columns still free.
 * When a pass fixes nothing, the free columns split what is left by proportion, and a last loop
 * makes sure no shown column ends below its need.
 */
#include "ui/widgets/ListColumns.h"

#include <algorithm>
#include <cstddef>

std::vector<int> FitColumnWidths(const std::vector<int>& specified, const std::vector<int>& need,
                                 int available) {
    const std::size_t count = specified.size();
    std::vector<int> widths(count, 0);
    auto needOf = [&](std::size_t column) {
        // A missing or negative need counts as 0.
        return column < need.size() ? std::max(0, need[column]) : 0;
    };
    // Columns that take what they need, the others share the rest.
    std::vector<bool> fixed(count, false);
    for (;;) {
        // left is the width that remains after the fixed columns' needs, and share is the sum of
        // the free columns' proportions. Every pass that continues fixes at least one more column,
        // so the loop ends within count passes.
        long long share = 0;
        int left = available;
        for (std::size_t column = 0; column < count; ++column) {
            if (specified[column] <= 0)
                continue;
            if (fixed[column])
                left -= needOf(column);
            else
                share += specified[column];
        }
        // If no free column remains, or the fixed needs use up the width, the free columns keep 0
        // here and are raised to their need below.
        if (share == 0 || left <= 0)
            break;
        bool changed = false;
        for (std::size_t column = 0; column < count; ++column)
            if (specified[column] > 0 && !fixed[column] &&
                specified[column] * static_cast<long long>(left) < needOf(column) * share) {
                fixed[column] = true;
                changed = true;
            }
        if (changed)
            continue;
        // Whole pixels by proportion; what rounding leaves goes one by one from the left.
        int given = 0;
        for (std::size_t column = 0; column < count; ++column)
            if (specified[column] > 0 && !fixed[column]) {
                widths[column] =
                    static_cast<int>(specified[column] * static_cast<long long>(left) / share);
                given += widths[column];
            }
        // share > 0 means some free, shown column exists, so this cycle always finds one and ends;
        // what it hands out is less than the number of free columns.
        for (std::size_t column = 0; given < left; column = (column + 1) % count)
            if (specified[column] > 0 && !fixed[column]) {
                ++widths[column];
                ++given;
            }
        break;
    }
    // Fixed columns get exactly their need; a free column is raised to its need only when the
    // passes stopped early.
    for (std::size_t column = 0; column < count; ++column)
        if (specified[column] > 0 && (fixed[column] || widths[column] < needOf(column)))
            widths[column] = needOf(column);
    return widths;
}
