/*
 * Tests FitColumnWidths, which scales each column's specified width to the available room but
 * keeps every shown column at least as wide as its cells need. A table of cases covers the
 * proportional split, a column taking room from the others, hidden zero-width columns, too little
 * room and nothing shown. A second test sweeps the room from 400 to 700 pixels and checks that the
 * widths sum exactly to it, each within a pixel of its exact share.
 */
#include "ui/widgets/ListColumns.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

// One case: the widths asked for, what each column's cells need, the room to share and the widths
// expected.
struct FitCase {
    const char* what;
    std::vector<int> specified;
    std::vector<int> need;
    int available;
    std::vector<int> widths;
};

TEST(ListColumnsTest, ColumnsShareTheRoomInTheirProportionsButNeverCutTheirCells) {
    // Third case traced: 300 split evenly gives 100 each, but the middle column needs 180, so the
    // other two share the remaining 120 as 60 each. In the fourth, the first keeps its 70 and the
    // last gets what is left, 30.
    const FitCase cases[] = {
        {"the report's widths in a list with a vertical scroll bar",
         {45, 170, 80, 80, 95, 100, 90},
         {30, 80, 50, 50, 50, 50, 60},
         642,
         {44, 166, 78, 78, 92, 97, 87}},
        {"exactly the room asked for", {45, 170, 80}, {0, 0, 0}, 295, {45, 170, 80}},
        {"a column whose cells need more than its share takes it from the others",
         {100, 100, 100},
         {0, 180, 0},
         300,
         {60, 180, 60}},
        {"taking it may push another below its cells",
         {100, 100, 100},
         {70, 200, 0},
         300,
         {70, 200, 30}},
        {"hidden columns stay hidden and give their share away",
         {45, 0, 80, 0},
         {0, 50, 0, 50},
         250,
         {90, 0, 160, 0}},
        {"too little room: every column gets what its cells need",
         {50, 50},
         {100, 80},
         120,
         {100, 80}},
        {"nothing shown", {0, 0}, {10, 10}, 100, {0, 0}},
    };
    for (const FitCase& c : cases) {
        const std::vector<int> widths = FitColumnWidths(c.specified, c.need, c.available);
        EXPECT_EQ(widths, c.widths) << c.what;
    }
}

TEST(ListColumnsTest, RoundingNeverLeavesAPixelOrTakesOneTooMany) {
    // These widths add up to 660, the divisor for each column's exact share below.
    const std::vector<int> specified = {45, 170, 80, 80, 95, 100, 90};
    for (int available = 400; available <= 700; ++available) {
        // With an empty need list, only the proportions and the rounding decide each width.
        const std::vector<int> widths = FitColumnWidths(specified, {}, available);
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), available) << available;
        for (size_t column = 0; column < widths.size(); ++column)
            EXPECT_NEAR(widths[column], specified[column] * available / 660.0, 1.0)
                << available << " column " << column;
    }
}

} // namespace
