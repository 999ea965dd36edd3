#pragma once

#include "analysis/ReportCalendar.h"
#include "analysis/ReportView.h"
#include "data/MonthStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// A walker with a step length of 70 cm and 60 kg, month files built minute by minute, and the
// report page's working set.
class ReportWorkingSetTest : public ::testing::Test {
protected:
    ReportWorkingSetTest() {
        ctx.appSettings.StepSize = 70;
        ctx.appSettings.Weight_g = 60000;
    }

    // `count` steps in each of `minutes` minutes from day hour:minute.
    static void Walk(MonthStepArray& month, int day, int hour, int minute, int minutes, int count) {
        for (int i = 0; i < minutes; ++i)
            month[CellIndex(day, hour, minute) + i] = static_cast<std::uint16_t>(count);
    }
    static MonthStepArray Empty() {
        MonthStepArray month;
        month.fill(0);
        return month;
    }
    void Save(int year, int month, const MonthStepArray& cells) {
        ASSERT_TRUE(SaveMonth(ctx.work, year, month, MonthKind::Pedo, cells));
    }
    MonthStepArray Load(int year, int month) {
        MonthStepArray cells;
        LoadMonth(ctx.work, year, month, MonthKind::Pedo, cells);
        return cells;
    }
    void Select(int year, int month, int day) {
        ctx.selectedDate = {year, month, DayOfWeek({year, month, day}), day};
    }

    // Columns 1 to 6 of every row: what the list shows beside the row number.
    std::vector<std::array<std::string, 6>> Shown() const {
        std::vector<std::array<std::string, 6>> shown;
        for (const ReportRow& row : set.Rows())
            shown.push_back({row.Cells[1], row.Cells[2], row.Cells[3], row.Cells[4], row.Cells[5],
                             row.Cells[6]});
        return shown;
    }
    // The series points that are not 0, as (index, value).
    std::vector<std::pair<int, int>> NonZeroPoints() const {
        std::vector<std::pair<int, int>> points;
        auto series = set.Series();
        for (int i = 0; i < static_cast<int>(series.size()); ++i)
            if (series[i] != 0)
                points.emplace_back(i, series[i]);
        return points;
    }

    TestWorld world;
    Context& ctx = world.ctx;
    ReportWorkingSet set;
};

inline constexpr int kMonthView = 0;
inline constexpr int kWeekView = 1;
inline constexpr int kDayView = 2;
