#include "analysis/Metrics.h"
#include "analysis/ReportParts.h"
#include "app/Context.h"
#include "text/Format.h"

#include <charconv>

// Cells are written straight into their strings, whose storage a recomputed view reuses: a
// week can hold hundreds of rows, and the page recomputes on every date picked.

namespace {

constexpr std::string_view kCellTail = "   ";

// A small text built in place, then copied into a cell. Texts are a few characters each, so
// they are copied one character at a time rather than through a library call.
class CellText {
public:
    CellText& Char(char c) {
        if (end_ < std::end(text_))
            *end_++ = c;
        return *this;
    }
    CellText& Text(std::string_view text) {
        for (char c : text)
            Char(c);
        return *this;
    }
    // At least `width` digits, zero-padded in front ("%0*d").
    CellText& Int(int value, int width = 1) {
        char digits[16];
        auto [end, ec] = std::to_chars(digits, std::end(digits), value);
        for (auto n = end - digits; n < width; ++n)
            Char('0');
        return Text(std::string_view(digits, end));
    }
    // "%.*f", with a point whatever the process's locale, as the list always showed it.
    CellText& Fixed(double value, int decimals) {
        auto [end, ec] =
            std::to_chars(end_, std::end(text_), value, std::chars_format::fixed, decimals);
        if (ec != std::errc())
            return Char('0');
        end_ = end;
        return *this;
    }
    void Into(std::string& cell) const {
        cell.assign(text_, static_cast<std::size_t>(end_ - text_));
    }

private:
    char text_[96];
    char* end_ = text_;
};

void FillNumber(ReportRow& row, int number) {
    CellText().Text(kCellTail).Int(number).Into(row.Cells[0]);
}

// The steps, steps per second, distance, speed and calories of a row over `minutes`.
void FillFigures(const Context& ctx, ReportRow& row, int steps, int minutes) {
    const AppSettings& s = ctx.appSettings;
    const double speedKmh = SpeedKmh(DistanceMetres(s.StepSize, steps), minutes);
    CellText().Int(steps).Text(kCellTail).Into(row.Cells[2]);
    CellText().Fixed(StepsPerSecond(steps, minutes), 2).Text(kCellTail).Into(row.Cells[3]);
    CellText()
        .Fixed(DistanceShown(s, DistanceKm(s.StepSize, steps)), 3)
        .Text(kCellTail)
        .Into(row.Cells[4]);
    CellText().Fixed(SpeedShown(s, speedKmh), 3).Text(kCellTail).Into(row.Cells[5]);
    CellText().Fixed(CalcKcal(ctx, minutes, speedKmh, steps), 3).Text(kCellTail).Into(row.Cells[6]);
}

// "%04d/%02d/%02d"
CellText& Date(CellText& text, int year, int month, int day) {
    return text.Int(year, 4).Text("/").Int(month, 2).Text("/").Int(day, 2);
}

} // namespace

void FillDayRow(const Context& ctx, ReportRow& row, int number, const CalendarDay& day, int steps,
                int minutes) {
    FillNumber(row, number);
    CellText date;
    Date(date, day.Year, day.Month, day.Day).Into(row.Cells[1]);
    FillFigures(ctx, row, steps, minutes);
    row.First = {day.Year, day.Month, day.Day, 0, 0};
    row.Last = {day.Year, day.Month, day.Day, 23, 59};
}

void FillPeriodRow(const Context& ctx, ReportRow& row, int number, const CalendarMinute& first,
                   const CalendarMinute& last, int steps, int minutes) {
    FillNumber(row, number);
    // "%04d/%02d/%02d %02d:%02d ~ %02d:%02d": the start's date, the start and the last minute.
    CellText period;
    Date(period, first.Year, first.Month, first.Day)
        .Text(" ")
        .Int(first.Hour, 2)
        .Text(":")
        .Int(first.Minute, 2)
        .Text(" ~ ")
        .Int(last.Hour, 2)
        .Text(":")
        .Int(last.Minute, 2)
        .Into(row.Cells[1]);
    FillFigures(ctx, row, steps, minutes);
    row.First = first;
    row.Last = last;
}

std::array<std::u16string, kReportColumns> ReportColumnHeaders(Context& ctx) {
    constexpr int kGerman = 3;
    std::u16string unit = DistanceUnitLabel(ctx);
    std::u16string distance = GetMsg(ctx, 17);
    std::u16string speed = GetMsg(ctx, 18);
    return {
        ctx.appSettings.Language == kGerman ? u" Nr." : u" No.",
        GetMsg(ctx, 7),
        GetMsg(ctx, 6),
        GetMsg(ctx, 15),
        FormatText(distance, {Arg(unit)}),
        FormatText(speed, {Arg(unit)}),
        CalorieColumnLabel(ctx),
    };
}
