/*
 * Runs the clock actions of a watch's maintenance page: Time Set, Clock Check, and the clock check
 * that follows a collection. Time Set sends a command-channel record when the watch is present,
 * and otherwise writes CLOCK.TXT on the watch's drive and stores the values in the settings file.
 * Both checks first reset the take-back fields and then read a status reply. Only a reply with the
 * signature is compared with the PC clock, shown in the clock box and copied back into the pending
 * settings. CompareClocks also copies the watch's fine-tune byte into the pending settings as a
 * side effect.
 */
#include "watch/WatchClock.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/DiskControl.h"
#include "platform/Drives.h"
#include "platform/DurableFile.h"
#include "platform/Host.h"
#include "platform/SystemError.h"
#include "text/Format.h"
#include "text/Utf.h"
#include "watch/CommandChannel.h"
#include "watch/RecordLayout.h"
#include "watch/SettingsRecord.h"
#include "watch/WatchFiles.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kUnplugMessage = 60;
constexpr int kFasterMessage = 61;
constexpr int kSlowerMessage = 62;
constexpr int kClockBoxMessage = 88;
constexpr const char16_t* kNoWatchBox = u"### Not found Pedo-Disk ###";
// Mixed into the tick count of the status read after a collection; the watch only echoes it.
constexpr std::uint32_t kChallengeMask = 0x5A3C96E1;

// Bytes past the end of the reply read as 0, so a short reply yields year 2000 and zero fields.
// For example, bytes 17 3 5 9 30 0 at `at` give 2017-03-05 09:30:00.
LocalTime TimeFromReply(std::span<const std::uint8_t> reply, std::size_t at) {
    auto byte = [&](std::size_t i) { return at + i < reply.size() ? int(reply[at + i]) : 0; };
    return {2000 + byte(0), byte(1), byte(2), 0, byte(3), byte(4), byte(5), 0};
}

std::u16string ClockFileFailure(const FileError& error) {
    return FormatText(
        u"CLOCK.TXT could not be written: %s: %s. The watch keeps its old settings; "
        u"nothing was changed.",
        {Arg(FromUtf8(error.Path.string())), Arg(FromUtf8(SystemErrorText(error.Error)))});
}

// mktime reads the fields as local time, and tm_isdst -1 lets it decide daylight saving. The
// difference of two results is therefore a span in seconds.
double Seconds(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

// Both values are always passed; a format with one conversion simply ignores `b`.
std::string Printf(const char* format, double a, double b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::u16string ClockBoxText(Context& ctx, const ClockComparison& c, char suffix) {
    return FormatText(GetMsg(ctx, kClockBoxMessage),
                      {Arg(ctx.watch.DriveLetter), Narrow(ctx.watch.ModelCode), Arg(suffix),
                       Narrow(c.LastUpdate), Narrow(c.CurrentTime), Narrow(c.WatchTime),
                       Narrow(c.Difference)});
}

} // namespace

std::string FormatClockTime(const LocalTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, t.Second);
    return text;
}

ClockComparison CompareClocks(Context& ctx, std::span<const std::uint8_t> reply,
                              const LocalTime& now) {
    ClockComparison c;
    c.CurrentTime = FormatClockTime(now);
    LocalTime watch = TimeFromReply(reply, RecordLayout::kClock);
    LocalTime lastSet = TimeFromReply(reply, RecordLayout::kLastSet);
    c.WatchTime = FormatClockTime(watch);
    double pc = Seconds(now);
    c.DifferenceSeconds = Seconds(watch) - pc;
    // A last-set time of year 2000 or day 0, which is what zeroed bytes give, counts as never set.
    // LastUpdate then stays empty and DaysSinceSet stays 0.
    bool everSet = lastSet.Year != 2000 && lastSet.Day != 0;
    if (everSet) {
        c.LastUpdate = FormatClockTime(lastSet);
        c.DaysSinceSet = (pc - Seconds(lastSet)) / 86400.0;
    }
    // Days are shown only once a whole day has passed. A value of 0.6 days truncates to 0, leaving
    // only the "sec" text.
    c.Difference = everSet && std::trunc(c.DaysSinceSet) != 0
                       ? Printf("%9.0f sec / %3.0f days", c.DifferenceSeconds, c.DaysSinceSet)
                       : Printf("%9.0f sec", c.DifferenceSeconds);
    // The byte is read as signed, so 0xFB becomes -5.
    if (RecordLayout::kFineTune < reply.size())
        ctx.watchSettings.FineTune = static_cast<std::int8_t>(reply[RecordLayout::kFineTune]);
    return c;
}

FineTuneLabel ShowFineTune(Context& ctx, int position) {
    if (position > 0)
        return {FormatText(GetMsg(ctx, kFasterMessage), {Arg(position)}), {200, 0, 0}};
    if (position < 0)
        return {FormatText(GetMsg(ctx, kSlowerMessage), {Arg(-position)}), {0, 100, 0}};
    return {};
}

bool SetWatchClock(Context& ctx, ClockPage& page) {
    ctx.host.SetStatus(u"");
    char letter = ctx.watch.DriveLetter;
    // Only letters C to Z, or '*' for a watch found by device path alone, count as a watch.
    if (!((letter >= 'C' && letter <= 'Z') || letter == '*')) {
        ctx.host.ShowMessage(kNoWatchBox);
        return false;
    }
    page.TakeControlsIntoSettings();
    ctx.watchSettings.FineTune = page.FineTuneSliderPosition();

    // A watch with an open device takes the settings as a command record; no file is written and
    // the settings file is left unchanged.
    if (ctx.watch.Present) {
        ctx.watchSettings.LedControl = page.LedPowerControlChecked();
        ctx.watchSettings.Recorder24h = page.Recorder24hChecked();
        SendWatchSettings(ctx, ctx.watch.Device);
        LocalTime now = ctx.clock.Now();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d %02d:%02d:%02d", now.Year % 100,
                      now.Month, now.Day, now.Hour, now.Minute, now.Second);
        ctx.host.SetStatus(FormatText(u" >>> TimeSet: %s, (%d)",
                                      {Narrow(stamp), Arg(ctx.watchSettings.FineTune)}));
        return true;
    }
    // A '*' watch that is not present has no disk for CLOCK.TXT, so the action stops here with no
    // message.
    if (letter < 'A' || letter > 'Z')
        return false;
    int fineTune = page.FineTuneSliderPosition();
    // The last setting stored must stay the one the watch has.
    FileError error;
    // The settings file is written only after CLOCK.TXT succeeds, so a failure leaves both the old
    // file and the stored values.
    if (!WriteClockSetFile(ctx, letter, fineTune, &error)) {
        ctx.host.ShowMessage(ClockFileFailure(error));
        return false;
    }
    LocalTime now = ctx.clock.Now();
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
                  now.Hour, now.Minute, now.Second);
    ctx.settingsFile.WriteText(keys::LastChangeDate, date);
    ctx.settingsFile.WriteInt(keys::FineTune, fineTune);
    ctx.settingsFile.WriteInt(keys::HourMode, ctx.watchSettings.HourMode);
    ctx.appSettings.FineTune = fineTune;
    ctx.appSettings.HourMode = ctx.watchSettings.HourMode;
    ctx.clock.Wait(500);
    // The watch reads the file when it is unplugged: it must be on the disk before then.
    if (!FlushFileSystem(ctx.drives.RootOf(letter)))
        ctx.host.SetStatus(u" The watch's disk could not be flushed: wait before unplugging it.");
    ctx.host.ShowMessage(GetMsg(ctx, kUnplugMessage));
    return true;
}

std::optional<ClockComparison> CheckWatchClock(Context& ctx, ClockPage& page) {
    // The reset comes before any early return, so even without a drive letter the take-back fields
    // hold their reset values.
    ResetTakeBackFields(ctx.watchSettings, false);
    if (!ctx.watch.DriveLetter)
        return std::nullopt;
    page.DisableClockButtons();
    ctx.host.SetStatus(u" >> Checking ...");
    std::array<std::uint8_t, kStatusBufferBytes> reply{};
    ReadWatchStatus(ctx, ctx.watch.Device, 0, reply);
    std::optional<ClockComparison> result;
    // The ten-character signature is checked here, while the check after a collection checks nine.
    if (HasStatusSignature(reply, 10)) {
        // Only the first kStatusReplyBytes of the larger buffer are compared and taken back.
        result = CompareClocks(ctx, std::span(reply).first(kStatusReplyBytes), ctx.clock.Now());
        ctx.host.SetStatus(FormatText(u" >> Time Difference = %S", {Narrow(result->Difference)}));
        ctx.host.ShowMessage(ClockBoxText(ctx, *result, ' '));
        TakeBackStatus(ctx, std::span(reply).first(kStatusReplyBytes), false);
    }
    // This runs whether or not the watch answered, so the buttons disabled above come back either
    // way.
    page.Refresh();
    return result;
}

void CheckClockAfterCollection(Context& ctx) {
    ResetTakeBackFields(ctx.watchSettings, true);
    // Without an open device the fields just reset stay as they are.
    if (ctx.watch.Device < 0)
        return;
    std::array<std::uint8_t, kStatusBufferBytes> reply{};
    ReadWatchStatus(ctx, ctx.watch.Device, ctx.clock.TickCount() ^ kChallengeMask, reply);
    if (!HasStatusSignature(reply, 9))
        return;
    ClockComparison c =
        CompareClocks(ctx, std::span(reply).first(kStatusReplyBytes), ctx.clock.Now());
    ctx.host.ShowMessage(ClockBoxText(ctx, c, ctx.watch.ModelSuffix));
    TakeBackStatus(ctx, std::span(reply).first(kStatusReplyBytes), true);
}
