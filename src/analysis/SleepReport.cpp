/*
 * Turns a computed sleep night and its window into the dialog's texts, chart setup and title, and
 * into plain figures for the command line. AnalyseSleep runs ComputeSleepNight first and then
 * words its numbers through the message catalog. The overload without a generator makes one seeded
 * from the given seed or else the clock, so the same seed gives the same draws for the depth's
 * jitter.
 */
#include "analysis/SleepReport.h"

#include "app/Context.h"
#include "platform/Clock.h"
#include "text/Format.h"

#include <cstdio>

namespace {

// Indices into the message catalog, read through GetMsg.
constexpr int kMsgSleepQuality = 114;
constexpr int kMsgBedTime = 115;
constexpr int kMsgAwakeTime = 116;
constexpr int kMsgSleepTime = 117;
constexpr int kMsgEfficiency = 118;
constexpr int kMsgAwake = 119;
constexpr int kMsgSleep = 120;
constexpr int kMsgDeepSleep = 121;

std::u16string ClockText(Context& ctx, int hours, int minutes, int message) {
    return FormatText(u"%02d:%02d\n%s", {Arg(hours), Arg(minutes), Arg(GetMsg(ctx, message))});
}

std::u16string DateLabel(int month, int day) {
    return FormatText(u"%2d/%02d", {Arg(month), Arg(day)});
}

std::string PlainClock(int hours, int minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

} // namespace

SleepTexts SleepFigureTexts(Context& ctx, const SleepNight& night) {
    SleepTexts t;
    // The minute of day splits into hours and minutes: 1344 gives 22:24.
    t.BedTime = ClockText(ctx, night.BedMinuteOfDay / 60, night.BedMinuteOfDay % 60, kMsgBedTime);
    t.WakeTime =
        ClockText(ctx, night.WakeMinuteOfDay / 60, night.WakeMinuteOfDay % 60, kMsgAwakeTime);
    // SleepMinutes is not wrapped at a day: 511 minutes read 08:31, and more than a day shows an
    // hour field past 23.
    t.SleepTime = ClockText(ctx, night.SleepMinutes / 60, night.SleepMinutes % 60, kMsgSleepTime);
    // %% gives a literal percent sign, so 98 reads 98%.
    t.Efficiency =
        FormatText(u"%d%%\n%s", {Arg(night.EfficiencyPercent), Arg(GetMsg(ctx, kMsgEfficiency))});
    return t;
}

SleepTexts InitialSleepTexts(Context& ctx) {
    SleepTexts t;
    t.BedTime = FormatText(u"00:00\n%s", {Arg(GetMsg(ctx, kMsgBedTime))});
    t.WakeTime = FormatText(u"00:00\n%s", {Arg(GetMsg(ctx, kMsgAwakeTime))});
    t.SleepTime = FormatText(u"00:00\n%s", {Arg(GetMsg(ctx, kMsgSleepTime))});
    // Efficiency starts as 00% while the three clock figures start as 00:00.
    t.Efficiency = FormatText(u"00%%\n%s", {Arg(GetMsg(ctx, kMsgEfficiency))});
    return t;
}

SleepChartSetup SleepChart(Context& ctx, const SleepWindow& window) {
    SleepChartSetup chart;
    chart.XMin = window.StartHour;
    chart.XMax = window.EndHour;
    chart.YTitle = GetMsg(ctx, kMsgSleepTime);
    chart.AwakeText = GetMsg(ctx, kMsgAwake);
    chart.SleepText = GetMsg(ctx, kMsgSleep);
    chart.DeepSleepText = GetMsg(ctx, kMsgDeepSleep);
    chart.StartDateLabel = DateLabel(window.Month, window.Day);
    // An end before hour 24 lies on the start day, so both labels match.
    if (window.EndHour < 24) {
        chart.EndDateLabel = chart.StartDateLabel;
        return chart;
    }
    int month = window.Month;
    // Any end from hour 24 on is labelled with the day after the start, one day past it even for
    // ends beyond 24 hours.
    int day = window.Day + 1;
    // Past the month's last day the label rolls to the 1st of the next month, and December rolls
    // to January, so 12/31 gives " 1/01"; the year is not needed for the label.
    if (day > GregorianMonthDays(window.Year, month)) {
        day = 1;
        month = month >= 12 ? 1 : month + 1;
    }
    chart.EndDateLabel = DateLabel(month, day);
    return chart;
}

std::u16string SleepDialogTitle(Context& ctx, const SleepWindow& window, bool debug) {
    // Month and day print without leading zeros here, unlike the chart's date labels.
    std::u16string title =
        FormatText(u"%d-%d-%d %s ...", {Arg(window.Year), Arg(window.Month), Arg(window.Day),
                                        Arg(GetMsg(ctx, kMsgSleepQuality))});
    if (debug)
        title += u"(DEBUG)";
    return title;
}

SleepPlainFigures PlainSleepFigures(const SleepNight& night) {
    SleepPlainFigures f;
    f.BedTime = PlainClock(night.BedMinuteOfDay / 60, night.BedMinuteOfDay % 60);
    f.WakeTime = PlainClock(night.WakeMinuteOfDay / 60, night.WakeMinuteOfDay % 60);
    f.SleepTime = PlainClock(night.SleepMinutes / 60, night.SleepMinutes % 60);
    // The same hour and minute split as the dialog's figures, without captions.
    f.Efficiency = std::to_string(night.EfficiencyPercent) + "%";
    return f;
}

SleepResult AnalyseSleep(Context& ctx, const MonthStepArray& counts, const SleepWindow& window,
                         std::mt19937& gen, bool debug) {
    SleepResult result;
    result.Night = ComputeSleepNight(counts, window, gen);
    result.Texts = SleepFigureTexts(ctx, result.Night);
    result.Chart = SleepChart(ctx, window);
    result.Title = SleepDialogTitle(ctx, window, debug);
    return result;
}

SleepResult AnalyseSleep(Context& ctx, const MonthStepArray& counts, const SleepWindow& window,
                         std::optional<std::uint32_t> seed, bool debug) {
    // A seed of 0 is still used as a seed; only an empty optional falls back to the clock.
    std::mt19937 gen(seed ? *seed : ctx.clock.RandomSeed());
    return AnalyseSleep(ctx, counts, window, gen, debug);
}
