/*
 * Runs the walkabout-cli commands that read stored data: report, sleep, export, career and
 * missions. Each parses its arguments in order and returns Usage's exit code 2 at the first
 * problem. It then sets in the Context what the window would have set, such as the selected date,
 * before calling the analysis code and printing its figures to standard output. Dates share
 * ParseDate and views share ViewKind, so all commands accept the same spellings.
 */
#include "analysis/Career.h"
#include "analysis/Missions.h"
#include "analysis/ReportCalendar.h"
#include "analysis/ReportExport.h"
#include "analysis/ReportView.h"
#include "analysis/SleepCounts.h"
#include "analysis/SleepNavigation.h"
#include "analysis/SleepReport.h"
#include "app/Context.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "cli/StreamHost.h"
#include "text/Utf.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// "YYYY-MM-DD" of a real calendar day, as the calendar would select it.
std::optional<SelectedDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // from_chars accepts a leading minus, so a year such as "-001" parses and is then rejected by
    // the range check below; values are checked before they are narrowed to int.
    auto year = WholeNumber<long long>(text.substr(0, 4));
    auto month = WholeNumber<long long>(text.substr(5, 2));
    auto day = WholeNumber<long long>(text.substr(8, 2));
    if (!year || !month || !day || *year < 1900 || *year > 9999 || *month < 1 || *month > 12 ||
        *day < 1 || *day > 31)
        return std::nullopt;
    CalendarDay chosen{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
    // The ranges alone let a day such as 2023-02-30 through; whether the day exists is left to
    // IsCalendarDay.
    if (!IsCalendarDay(chosen))
        return std::nullopt;
    return SelectedDate{chosen.Year, chosen.Month, DayOfWeek(chosen), chosen.Day};
}

// The number handed to ReportWorkingSet::Compute for each view: month 0, week 1, day 2.
std::optional<int> ViewKind(std::string_view name) {
    if (name == "month")
        return 0;
    if (name == "week")
        return 1;
    if (name == "day")
        return 2;
    return std::nullopt;
}

std::string NotADate(const std::string& text) {
    return text + ": not a date, expected YYYY-MM-DD";
}

} // namespace

int RunReportCommand(Context& ctx, const std::vector<std::string>& args) {
    const char* usage = "report month|week|day YYYY-MM-DD [--series]";
    std::optional<int> kind;
    std::optional<SelectedDate> date;
    bool series = false;
    if (args.empty())
        return Usage("report", "a view and a date are needed", usage);
    if (!(kind = ViewKind(args[0])))
        return Usage("report", args[0] + ": not a view, expected month, week or day", usage);
    if (args.size() < 2)
        return Usage("report", "a date is needed", usage);
    if (!(date = ParseDate(args[1])))
        return Usage("report", NotADate(args[1]), usage);
    // Only --series may follow the date; repeating it changes nothing.
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] != "--series")
            return Usage("report", args[i] + ": unexpected argument", usage);
        series = true;
    }
    ctx.selectedDate = *date;
    ReportWorkingSet report;
    report.Compute(ctx, *kind);
    if (series) {
        // With --series, a line "scale\t<steps>\t<calories>" comes first, then "series\t" and the
        // values joined by commas, for example "series\t0,12,7".
        std::printf("scale\t%d\t%.3f\nseries\t", report.StepScaleMax(), report.CalorieScaleMax());
        bool first = true;
        for (std::int32_t value : report.Series()) {
            std::printf(first ? "%d" : ",%d", value);
            first = false;
        }
        std::printf("\n");
    }
    // Each row is one line of kReportColumns cells separated by tabs.
    for (const ReportRow& row : report.Rows()) {
        for (int c = 0; c < kReportColumns; ++c)
            std::printf(c ? "\t%s" : "%s", row.Cells[c].c_str());
        std::printf("\n");
    }
    return 0;
}

int RunSleepCommand(Context& ctx, const std::vector<std::string>& args) {
    const char* usage = "sleep YYYY-MM-DD [--seed N]";
    std::optional<SelectedDate> date;
    std::optional<std::uint32_t> seed;
    if (args.empty())
        return Usage("sleep", "a date is needed", usage);
    if (!(date = ParseDate(args[0])))
        return Usage("sleep", NotADate(args[0]), usage);
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "--seed")
            return Usage("sleep", args[i] + ": unexpected argument", usage);
        if (i + 1 >= args.size())
            return Usage("sleep", "--seed needs a value", usage);
        // The range is checked on a long long before the cast, so 4294967296 is refused instead of
        // wrapping to 0. When --seed is given more than once, the last one wins.
        auto n = WholeNumber<long long>(args[++i]);
        if (!n || *n < 0 || *n > 0xFFFFFFFFLL)
            return Usage("sleep",
                         "--seed " + args[i] + ": expected a whole number from 0 to 4294967295",
                         usage);
        seed = static_cast<std::uint32_t>(*n);
    }
    ctx.selectedDate = *date;
    MonthStepArray counts{};
    LoadSleepCounts(ctx, date->Year, date->Month, {}, counts);
    SleepWindow window = OpenSleepWindow(ctx, date->Year, date->Month, date->Day);
    // Without --seed, seed stays empty and AnalyseSleep is given no seed.
    SleepResult result = AnalyseSleep(ctx, counts, window, seed);
    SleepPlainFigures figures = PlainSleepFigures(result.Night);
    std::printf("%s\n%s\n%s\n%s\n", figures.BedTime.c_str(), figures.WakeTime.c_str(),
                figures.SleepTime.c_str(), figures.Efficiency.c_str());
    return 0;
}

int RunExportCommand(Context& ctx, const std::vector<std::string>& args) {
    const char* usage = "export month|day YYYY-MM-DD";
    if (args.size() < 2)
        return Usage("export", "a view (month or day) and a date are needed", usage);
    // ViewKind accepts week, which export does not, so week is refused here before the lookup.
    std::optional<int> kind = args[0] != "week" ? ViewKind(args[0]) : std::nullopt;
    if (!kind)
        return Usage("export", args[0] + ": not a view, expected month or day", usage);
    std::optional<SelectedDate> date = ParseDate(args[1]);
    if (!date)
        return Usage("export", NotADate(args[1]), usage);
    if (args.size() > 2)
        return Usage("export", args[2] + ": unexpected argument", usage);
    ctx.selectedDate = *date;
    ReportWorkingSet report;
    report.Compute(ctx, *kind);
    auto path = ExportReport(ctx, report);
    if (!path)
        return 1; // standard error has the path and the reason
    // The path is printed absolute, so a script can use it from any folder.
    std::printf("%s\n", std::filesystem::absolute(*path).c_str());
    return 0;
}

int RunCareerCommand(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--reset") {
        // Only a StreamHost can be told the answer. Setting answerYes makes any question put
        // through its AskYesNo be answered Yes, so the reset runs without a person to confirm it.
        if (auto* host = dynamic_cast<StreamHost*>(&ctx.host))
            host->answerYes = true;
        return ResetCareer(ctx) ? 0 : 1;
    }
    if (!args.empty())
        return Usage("career", args[0] + ": unexpected argument", "career [--reset]");
    CareerView view = CareerViewOf(ctx);
    std::printf("%s\n", ToUtf8(view.Distance).c_str());
    if (view.TimeShown)
        std::printf("%s\n", ToUtf8(view.Time).c_str());
    std::printf("%s\n", ToUtf8(view.Kcal).c_str());
    return 0;
}

int RunMissionsCommand(Context& ctx, const std::vector<std::string>& args) {
    if (!args.empty())
        return Usage("missions", args[0] + ": unexpected argument", "missions");
    for (MissionId id : {MissionId::A, MissionId::B}) {
        const MissionCounters& m = MissionOf(ctx.appSettings, id);
        // The running text is made only for a mission whose Status is set; otherwise the last
        // field is empty.
        std::string running = m.Status ? ToUtf8(MissionRunningText(ctx, m)) : std::string();
        // One tab-separated line per mission, A first: letter, mode, status as 0 or 1, goes,
        // current steps, current period, progress, running text.
        std::printf("%c\t%d\t%d\t%.3f\t%d\t%d\t%d\t%s\n", id == MissionId::A ? 'A' : 'B', m.Mode,
                    m.Status ? 1 : 0, m.Goes, m.CurSteps, m.CurPeriodM, MissionProgress(ctx, m),
                    running.c_str());
    }
    return 0;
}
