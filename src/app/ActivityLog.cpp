/*
 * Builds and appends one text entry per data fetch to the activity log, throttled by the clock's
 * tick count. PlanFetchEntry decides whether an entry is due and captures this fetch's time
 * together with the previous one held in the settings. WriteFetchEntry starts the throttle,
 * derives distances and calories from the stored totals and this collection, and appends the entry
 * with CR LF line ends. AppendFetchEntry chains both and stores the new fetch time only after the
 * append succeeded.
 */
#include "app/ActivityLog.h"

#include "analysis/Metrics.h"
#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Clock.h"
#include "text/Utf.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr std::uint32_t kThrottleMs = 1500;
// The byte limit LogMessageText cuts catalog texts to.
constexpr std::size_t kMessageBytes = 99;
// Capacity passed when reading the previous fetch time from the settings.
constexpr std::size_t kLastFetchTimeCapacity = 80;

// Message indices of the entry's field names and unit.
constexpr int kMsgDataTime = 153;
constexpr int kMsgTotalSteps = 154;
constexpr int kMsgTotalDistance = 155;
constexpr int kMsgTotalCalorie = 156;
constexpr int kMsgCurrentSteps = 157;
constexpr int kMsgCurrentDistance = 158;
constexpr int kMsgCurrentCalorie = 159;
constexpr int kMsgLastDataTime = 160;
constexpr int kMsgKm = 146;
constexpr int kMsgMile = 138;

// "%4d-%02d-%02d %02d:%02d:%02d"
std::string FetchTimeText(const LocalTime& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, t.Second);
    return text;
}

// "%-6d"
std::string StepsField(int steps) {
    char text[32];
    std::snprintf(text, sizeof text, "%-6d", steps);
    return text;
}

// "%-9.3f", with a decimal point whatever the process's locale.
std::string FigureField(double value) {
    char text[400];
    // to_chars ignores the locale, so the point is always '.': 12.5 gives "12.500" and is padded
    // to "12.500   ", nine characters like %-9.3f.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    // A failed conversion writes 0.000, which is padded as well.
    std::string field = ec == std::errc() ? std::string(text, end) : std::string("0.000");
    if (field.size() < 9)
        field.append(9 - field.size(), ' ');
    return field;
}

// Calories over a counted period, 0 when nothing was counted; the speed is always in km/h.
double PeriodKcal(const Context& ctx, int minutes, double km, int steps) {
    // Guards the division by the minutes below.
    if (minutes <= 0)
        return 0.0;
    // km * 60 / minutes is the speed in km/h: 3 km over 45 minutes gives 4 km/h.
    return CalcKcal(ctx, minutes, km * 60.0 / minutes, steps);
}

// The log is a Windows-style text file: every line ends with CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone LF becomes CR LF; an LF already after a CR is kept as it is, so no CR is ever
        // doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

bool AppendToFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary append mode keeps earlier entries and writes the CR LF pairs to the file unchanged.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Both a complete write and a successful close are needed; a failing close can mean buffered
    // bytes never reached the file.
    return std::fclose(file) == 0 && written;
}

} // namespace

std::string LogMessageText(const char16_t* text) {
    // A null text is logged as empty.
    std::string utf8 = ToUtf8(text ? text : u"");
    if (utf8.size() <= kMessageBytes)
        return utf8;
    std::size_t end = kMessageBytes;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) so the cut lands on a character's first
    // byte, which is dropped with the rest: a 3-byte character at bytes 98 to 100 leaves 98 bytes.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    utf8.resize(end);
    return utf8;
}

std::optional<FetchEntry> PlanFetchEntry(Context& ctx) {
    const std::uint32_t now = ctx.clock.TickCount();
    // Unsigned subtraction keeps the comparison right across a wrap of the tick counter; before
    // the first entry of the run there is no throttle.
    if (ctx.lastFetchEntryTick && now - *ctx.lastFetchEntryTick < kThrottleMs)
        return std::nullopt;
    // The previous fetch time is read now, before anything is stored, so the entry can still show
    // it after the caller replaces it.
    return FetchEntry{now, FetchTimeText(ctx.clock.Now()),
                      ctx.settingsFile.ReadText(keys::LastFetchTime, "", kLastFetchTimeCapacity)};
}

bool AppendFetchEntry(Context& ctx, int collected, int collectedMinutes) {
    const std::optional<FetchEntry> entry = PlanFetchEntry(ctx);
    // Nothing is stored when the entry is throttled or the append fails.
    if (!entry || !WriteFetchEntry(ctx, *entry, collected, collectedMinutes))
        return false;
    ctx.settingsFile.WriteText(keys::LastFetchTime, entry->Time);
    return true;
}

bool WriteFetchEntry(Context& ctx, const FetchEntry& planned, int collected, int collectedMinutes) {
    // The throttle starts here, whether or not the append below succeeds.
    ctx.lastFetchEntryTick = planned.Tick;
    const std::string& fetchTime = planned.Time;
    const std::string& lastFetchTime = planned.LastTime;

    const AppSettings& s = ctx.appSettings;
    double totalKm = DistanceKm(s.StepSize, s.TotalSteps);
    double currentKm = DistanceKm(s.StepSize, collected);
    double totalKcal = PeriodKcal(ctx, s.TotalPeriod, totalKm, s.TotalSteps);
    double currentKcal = PeriodKcal(ctx, collectedMinutes, currentKm, collected);
    // The unit caption is chosen by IsImperial, from the same settings DistanceShown is given.
    std::string unit = LogMessageText(GetMsg(ctx, IsImperial(s) ? kMsgMile : kMsgKm));
    auto msg = [&ctx](int index) { return LogMessageText(GetMsg(ctx, index)); };

    std::string entry;
    // Each entry starts with a newline, so it begins on a line of its own after what the file
    // already ends with; every field ends with "; ".
    entry += "\n" + msg(kMsgDataTime) + ": " + fetchTime + "; ";
    entry += msg(kMsgTotalSteps) + ":" + StepsField(s.TotalSteps) + "; ";
    entry +=
        msg(kMsgTotalDistance) + "(" + unit + "):" + FigureField(DistanceShown(s, totalKm)) + "; ";
    entry += msg(kMsgTotalCalorie) + "(KCal):" + FigureField(totalKcal) + "; ";
    entry += msg(kMsgCurrentSteps) + ":" + StepsField(collected) + "; ";
    entry += msg(kMsgCurrentDistance) + "(" + unit +
             "):" + FigureField(DistanceShown(s, currentKm)) + "; ";
    entry += msg(kMsgCurrentCalorie) + "(KCal):" + FigureField(currentKcal) + "; ";
    entry += msg(kMsgLastDataTime) + ": " + lastFetchTime + "; ";

    // A log that cannot be written is skipped; the last fetch time then keeps pointing at the
    // last entry that is really in the log.
    return AppendToFile(ctx.work.LogPath(), WithCrLf(entry));
}
