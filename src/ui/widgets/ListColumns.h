#pragma once

#include <vector>

// Widths for columns that share `available` pixels in the proportions `specified` gives them,
// none narrower than its cells `need`: a column that needs more than its share gets what it
// needs and the others share the rest. A column specified 0 stays hidden at 0. The widths add
// up to `available` exactly, unless the columns need more than that together (then each gets
// what it needs) or none of them is shown.
std::vector<int> FitColumnWidths(const std::vector<int>& specified, const std::vector<int>& need,
                                 int available);
