#pragma once

class CCurveChart;
class CSleepChart;
class ReportWorkingSet;
struct Context;
struct SleepResult;

// Sets the report chart up for the view the working set holds (scales, labels, titles and the
// page's colours) and draws its series: a line through the points, or a bar from each point
// down to 0 when the view asks for bars.
void ShowReportChart(CCurveChart& chart, Context& ctx, const ReportWorkingSet& set);

// Sets the sleep chart up for the analysed night and draws its minutes.
void ShowSleepChart(CSleepChart& chart, const SleepResult& result);
