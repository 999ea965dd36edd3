/*
 * Writes one month or one day of per-minute step counts as a CSV report in the work folder's
 * Report folder. ExportReport picks the view last shown, or the month of the selected date when
 * none was shown. It takes the counts the page holds, or else loads them from the month file.
 * ExportText then sums minutes into groups of the stored output step and lays out one row per
 * hour. The text is written through WriteFileDurably, and the user is told the path or the reason
 * for the failure.
 */
#include "analysis/ReportExport.h"

#include "analysis/ReportCalendar.h"
#include "analysis/ReportView.h"
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "data/StoreMessages.h"
#include "platform/DurableFile.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "text/NewMessages.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDefaultOutputStep = 2;
constexpr int kHourMinutes = 60;
constexpr const char* kLineEnd = "\r\n";

void Append(std::string& text, const char* format, auto... values) {
    char piece[64];
    // A piece longer than the buffer is cut to the 63 characters that snprintf stored, and an
    // encoding error (n < 0) appends nothing.
    int n = std::snprintf(piece, sizeof piece, format, values...);
    if (n > 0)
        text.append(piece, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof piece - 1));
}

} // namespace

int OutputStepFromSetting(int stored) {
    if (stored < 1)
        return kDefaultOutputStep;
    // A step of 0 or below becomes 2, above 60 becomes 60, and 15 stays 15.
    return stored > kHourMinutes ? kHourMinutes : stored;
}

int ReadOutputStep(const SettingsFile& settings) {
    return OutputStepFromSetting(settings.ReadInt(keys::OutputStep, kDefaultOutputStep));
}

std::string ExportText(int year, int month, int firstDay, int lastDay, const MonthStepArray& counts,
                       int outputStep) {
    const int step = OutputStepFromSetting(outputStep);
    // Cells at or past the end of the month's counted days are never read, whatever day range is
    // asked for.
    const int monthEnd = std::min(StoredMonthDays(year, month), kMonthDays) * kDayMinutes;
    std::string text = kLineEnd;
    text += " \\Minutes";
    for (int g = 0; g < kHourMinutes; g += step) {
        // With a step of 15 the header reads ,"00~14","15~29","30~44","45~59"; with a step of 1 it
        // is ,00,01,...,59.
        if (step > 1)
            Append(text, ",\"%02d~%02d\"", g, g + step - 1);
        else
            Append(text, ",%02d", g);
    }
    text += kLineEnd;
    // The day range is clamped to 1..kMonthDays before any cell index is formed.
    for (int day = std::max(firstDay, 1); day <= std::min(lastDay, kMonthDays); ++day) {
        for (int hour = 0; hour < 24; ++hour) {
            text += kLineEnd;
            Append(text, "%04d-%02d-%02d %02d:00~%02d:59 ", year, month, day, hour, hour);
            const int hourStart = CellIndex(day, hour, 0);
            for (int g = 0; g < kHourMinutes; g += step) {
                int sum = 0;
                // Adds up the step cells of one group, stopping early at the end of the month.
                for (int i = hourStart + g; i < hourStart + g + step && i < monthEnd; ++i)
                    sum += counts[i];
                Append(text, ",%3d", sum);
            }
        }
        text += kLineEnd;
    }
    return text;
}

std::optional<std::filesystem::path> ExportReport(Context& ctx, const ReportWorkingSet& set) {
    ReportViewKey view = set.LastView();
    // A negative Kind means no view has been shown, so the whole month of the selected date is
    // exported.
    if (view.Kind < 0)
        view = {static_cast<int>(ReportView::Month), ctx.selectedDate.Year, ctx.selectedDate.Month,
                ctx.selectedDate.Day};
    const bool wholeMonth = ReportViewFromMode(view.Kind) == ReportView::Month;
    const int firstDay = wholeMonth ? 1 : view.Day;
    const int lastDay = wholeMonth ? StoredMonthDays(view.Year, view.Month) : view.Day;
    // Checks the first exported day, so a view with an impossible date or a year beyond four
    // digits exports nothing.
    if (!IsCalendarDay({view.Year, view.Month, wholeMonth ? 1 : view.Day}))
        return std::nullopt;

    // The counts on screen; the selected day of a week view may lie in a month the page does
    // not hold (or holds no longer), which is then read from its file.
    const MonthStepArray* counts = set.HeldCounts(view.Year, view.Month);
    // Owns the loaded month until ExportText has read it through counts.
    std::unique_ptr<MonthStepArray> loaded;
    if (!counts) {
        loaded = std::make_unique<MonthStepArray>();
        LoadMonth(ctx.work, view.Year, view.Month, MonthKind::Pedo, *loaded);
        counts = loaded.get();
    }
    std::string text = ExportText(view.Year, view.Month, firstDay, lastDay, *counts,
                                  ReadOutputStep(ctx.settingsFile));

    char name[40];
    // A month exports as DATA_YYYYMM.csv and a single day as DATA_YYYYMMDD.csv, so re-exporting
    // the same view replaces the earlier file.
    if (wholeMonth)
        std::snprintf(name, sizeof name, "DATA_%04d%02d.csv", view.Year, view.Month);
    else
        std::snprintf(name, sizeof name, "DATA_%04d%02d%02d.csv", view.Year, view.Month, view.Day);
    ctx.work.CreateWorkFolder("Report"); // a folder that cannot be made fails the write below
    std::filesystem::path path = ctx.work.Root() / "Report" / name;
    // Written beside the old file and renamed over it: a failure leaves no half-written export
    // and keeps an earlier one of that name as it was.
    FileError error;
    if (!WriteFileDurably(path, text, &error)) {
        // The failure message names the target path and the reason WriteFileDurably reported.
        ctx.host.ShowMessage(FormatText(GetMsg(ctx, msg::kExportFailed),
                                        {Arg(PathText(path)), Arg(ReasonText(ctx, error.Error))}));
        return std::nullopt;
    }
    ctx.host.ShowMessage(u"RAW data output completed !!!\n" + ExportedText(ctx, path));
    return path;
}

std::u16string ExportedText(Context& ctx, const std::filesystem::path& path) {
    return FormatText(GetMsg(ctx, msg::kExported), {Arg(PathText(path))});
}
