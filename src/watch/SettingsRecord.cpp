/*
 * Converts between the watch settings and the 256-byte record that command-channel watches
 * exchange, using the byte positions of RecordLayout. CommonRecord fills the fields that both
 * outgoing records share. BuildSettingsRecord adds the recorder stop, alarms, personal data and
 * day target; BuildFactoryRecord adds fields chosen by model and fixed personal data.
 * SendFactorySettings runs the K8A stages. TakeBackStatus goes the other way: it resets fields
 * first, then reads back either a short or a full set.
 */
#include "watch/SettingsRecord.h"

#include "app/Context.h"
#include "watch/RecordLayout.h"

#include <algorithm>

namespace L = RecordLayout;

namespace {

// Pause between ending the data read and writing the record in the K8A Set stage.
constexpr std::uint32_t kK8AStageWaitMs = 200;
constexpr std::size_t kMessageBytes = static_cast<std::size_t>(kMessageChars);

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// The value is clamped to 0..65535 before splitting, so 170 becomes 0x00 0xAA and a negative value
// becomes 0x00 0x00 instead of wrapping.
void PutBigEndian16(SettingsRecord& record, std::size_t at, int value) {
    auto clamped = static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
    record[at] = static_cast<std::uint8_t>(clamped >> 8);
    record[at + 1] = static_cast<std::uint8_t>(clamped);
}

// The caller must make sure at+1 lies inside the reply; both callers first check for a whole
// status reply.
int BigEndian16(std::span<const std::uint8_t> reply, std::size_t at) {
    return reply[at] << 8 | reply[at + 1];
}

bool StartsWith(const std::string& code, const char* prefix) {
    return code.rfind(prefix, 0) == 0;
}

// Flag bits are only ever ORed in, never cleared, because the alarms and the recorder share flag
// bytes 160, 179 and 249. This relies on the record starting zeroed.
void PutAlarm(SettingsRecord& record, std::size_t index, const Alarm& alarm) {
    const L::AlarmSlot& slot = L::kAlarms[index];
    record[slot.Hour] = Byte(alarm.Hour);
    record[slot.Minute] = Byte(alarm.Minute);
    if (alarm.On) {
        record[slot.Flags] |= slot.OnBit;
        if (alarm.EveryDay)
            record[slot.Flags] |= slot.EveryDayBit;
    }
}

// What the normal and the factory record share: signature, clock, display, message, picture,
// recorder start, temperature unit, flags, smart display, day of week.
SettingsRecord CommonRecord(const Context& ctx, const LocalTime& now) {
    const WatchSettings& s = ctx.watchSettings;
    SettingsRecord record{};
    std::copy(L::kRecordSignature.begin(), L::kRecordSignature.end(), record.begin());
    // A code shorter than three characters leaves zero bytes behind it.
    for (std::size_t i = 0; i < L::kModelCodeChars; ++i)
        record[L::kModelCode + i] =
            i < ctx.watch.ModelCode.size() ? Byte(ctx.watch.ModelCode[i]) : 0;

    // Year 2025 is stored as 25; Byte keeps only the low eight bits, so years outside 2000..2255
    // wrap.
    record[L::kYear] = Byte(now.Year - 2000);
    record[L::kMonth] = Byte(now.Month);
    record[L::kDay] = Byte(now.Day);
    record[L::kHour] = Byte(now.Hour);
    record[L::kMinute] = Byte(now.Minute);
    record[L::kSecond] = Byte(now.Second);
    // Brings any day number into 0..6, negative ones included: -1 gives (-1 + 7) % 7 = 6. Sunday's
    // 0 is then sent as 7, so the watch sees 1 Monday..7 Sunday.
    int dayOfWeek = ((now.DayOfWeek % 7) + 7) % 7; // 0 Sunday
    record[L::kDayOfWeek] = Byte(dayOfWeek == 0 ? 7 : dayOfWeek);

    record[L::kHourMode] = s.HourMode == 1 ? L::kHourMode12 : L::kHourMode24;
    // Going through int8_t keeps the two's-complement pattern, so -3 seconds per day is sent as
    // 0xFD.
    record[L::kFineTune] = static_cast<std::uint8_t>(static_cast<std::int8_t>(s.FineTune));
    record[L::kDisplaySpeed] = Byte(s.DisplaySpeed);
    for (std::size_t i = 0; i < s.DisplayItems.size(); ++i)
        record[L::kDisplayItems + i] = Byte(s.DisplayItems[i]);
    record[L::kLedControl] = s.LedControl ? L::kLedControlOn : 0;
    record[L::kLedFromHour] = Byte(s.LedFromHour);
    record[L::kLedToHour] = Byte(s.LedToHour);

    // The message stops at the first NUL, the end of the string or the field size, whichever comes
    // first. When there is no NUL, find gives npos, which never wins the min.
    std::size_t messageLength = std::min({s.Message.size(), s.Message.find('\0'), kMessageBytes});
    std::copy_n(s.Message.begin(), messageLength, record.begin() + L::kMessage);

    std::copy(s.Picture.begin(), s.Picture.end(), record.begin() + L::kPicture);
    // Trailing 0x00 and 0xFF bytes all become the end mark.
    for (std::size_t i = kPictureBytes; i > 0; --i) {
        // Walks back from the last column and turns each trailing 0x00 or end-mark byte into the
        // end mark, stopping at the first other byte. For example, a picture ending 0x3C 0x00 0x00
        // ends as 0x3C followed by two end marks.
        std::uint8_t& column = record[L::kPicture + i - 1];
        if (column != 0x00 && column != kPictureEnd)
            break;
        column = kPictureEnd;
    }

    if (s.RecorderOn)
        record[L::kRecorderFlags] |= L::kRecorderOnBit;
    record[L::kRecorderStartHour] = Byte(s.RecorderStartHour);
    record[L::kRecorderStartMinute] = Byte(s.RecorderStartMinute);
    record[L::kTemperature] = s.Fahrenheit ? 0x01 : 0x00;
    record[L::kWatchFlags] = Byte((s.WatchFlagA ? 0x01 : 0) | (s.WatchFlagB ? 0x02 : 0));
    record[L::kSmartDisplay] = s.SmartDisplay ? L::kOn : 0;
    return record;
}

void PutRecorderStop(SettingsRecord& record, const WatchSettings& s) {
    record[L::kRecorderStopHour] = Byte(s.RecorderStopHour);
    record[L::kRecorderStopMinute] = Byte(s.RecorderStopMinute);
}

bool ReadNextAndCheck(Context& ctx, std::span<const std::uint8_t> expected) {
    std::array<std::uint8_t, kDataBlockBytes> block{};
    ReadNextBlock(ctx, ctx.watch.Device, block);
    return std::equal(expected.begin(), expected.end(), block.begin());
}

} // namespace

// With full false, this clears the message, display items, fine-tune and hour mode, and marks the
// picture empty only by its first byte. With full true, it also fills the whole picture with end
// marks and clears the speed, recorder, alarms and smart display.
void ResetTakeBackFields(WatchSettings& s, bool full) {
    s.Message.clear();
    s.DisplayItems = kResetDisplayItems;
    s.FineTune = 0;
    s.HourMode = 0;
    if (!full) {
        s.Picture[0] = kPictureEnd;
        return;
    }
    s.Picture.fill(kPictureEnd);
    s.DisplaySpeed = 4;
    s.RecorderOn = false;
    s.RecorderEveryDay = 0;
    s.RecorderStartHour = s.RecorderStartMinute = 0;
    s.RecorderStopHour = s.RecorderStopMinute = 0;
    s.Alarms = {};
    s.SmartDisplay = false;
}

SettingsRecord BuildSettingsRecord(const Context& ctx, const LocalTime& now) {
    const WatchSettings& s = ctx.watchSettings;
    SettingsRecord record = CommonRecord(ctx, now);
    // The every-day recorder bit is sent only to models whose code starts with K8.
    if (s.RecorderEveryDay && StartsWith(ctx.watch.ModelCode, "K8"))
        record[L::kRecorderFlags] |= L::kRecorderEveryDayBit;
    PutRecorderStop(record, s);
    for (std::size_t i = 0; i < s.Alarms.size(); ++i)
        PutAlarm(record, i, s.Alarms[i]);
    record[L::kRecorder24h] = s.Recorder24h ? L::kOn : 0;

    const AppSettings& app = ctx.appSettings;
    PutBigEndian16(record, L::kHeightCm, app.Height);
    // Weight is sent in units of 10 g, so 65000 g becomes 6500, which is sent as 0x19 0x64.
    PutBigEndian16(record, L::kWeight10g, app.Weight_g / 10);
    PutBigEndian16(record, L::kStepSizeCm, app.StepSize);
    record[L::kDayTargetOn] = s.DayTarget > 0 ? L::kOn : 0;
    PutBigEndian16(record, L::kDayTargetSteps, s.DayTarget);
    return record;
}

SettingsRecord BuildFactoryRecord(const Context& ctx, const LocalTime& now) {
    const WatchSettings& s = ctx.watchSettings;
    const std::string& code = ctx.watch.ModelCode;
    SettingsRecord record = CommonRecord(ctx, now);
    // K8A gets the recorder stop, the first alarm and the 24-hour recorder byte. Other K8 and J5
    // models get the 24-hour flag in the recorder stop hour byte instead. All other models get the
    // recorder stop and the first alarm.
    if (IsModel(ctx.watch, "K8A")) {
        PutRecorderStop(record, s);
        PutAlarm(record, 0, s.Alarms[0]);
        record[L::kRecorder24h] = s.Recorder24h ? L::kOn : 0;
    } else if (StartsWith(code, "K8") || StartsWith(code, "J5")) {
        record[L::kRecorderStopHour] = s.Recorder24h ? L::kOn : 0;
    } else {
        PutRecorderStop(record, s);
        PutAlarm(record, 0, s.Alarms[0]);
    }
    // These bytes overwrite 195..200 with height 170, weight 6500 and step 70, whatever the app
    // settings hold.
    std::copy(L::kFactoryPersonalData.begin(), L::kFactoryPersonalData.end(),
              record.begin() + L::kHeightCm);
    return record;
}

void SendWatchSettings(Context& ctx, int handle) {
    SettingsRecord record = BuildSettingsRecord(ctx, ctx.clock.Now());
    WriteWatchSettings(ctx, handle, record);
}

// success turns false only in a K8A check stage whose block does not match.
bool SendFactorySettings(Context& ctx, FactoryStage stage) {
    SettingsRecord record = BuildFactoryRecord(ctx, ctx.clock.Now());
    int handle = ctx.watch.Device;
    bool success = true;
    if (!IsModel(ctx.watch, "K8A")) {
        WriteWatchSettings(ctx, handle, record);
    } else if (stage == FactoryStage::Set) {
        EndDataRead(ctx, handle);
        ctx.clock.Wait(kK8AStageWaitMs);
        WriteWatchSettings(ctx, handle, record);
    } else {
        // The check stages look at the first block of the stream the watch recorded since.
        std::span<const std::uint8_t> expected =
            stage == FactoryStage::Check ? std::span<const std::uint8_t>(&record[L::kYear], 3)
                                         : std::span<const std::uint8_t>(L::kK8ACheckPattern);
        // In the Check stage the expected bytes are the year, month and day just built from the
        // current clock, so the watch's first block must carry today's date.
        success = ReadNextAndCheck(ctx, expected);
        if (success)
            EndDataRead(ctx, handle);
    }

    // K9F and RT7 are cleared after every stage: by handle when the device is open, otherwise by a
    // drive letter in A..Z. With neither, nothing is cleared.
    if (IsModel(ctx.watch, "K9F") || IsModel(ctx.watch, "RT7")) {
        char letter = ctx.watch.DriveLetter;
        if (handle >= 0)
            ClearWatchData(ctx, CommandTarget::Handle(handle));
        else if (letter >= 'A' && letter <= 'Z')
            ClearWatchData(ctx, CommandTarget::Letter(letter));
    }
    return success;
}

// The count is clamped to 0..10, the length of "Kinetrack ". A count of 0 always matches, and a
// reply shorter than the count never does.
bool HasStatusSignature(std::span<const std::uint8_t> reply, int characters) {
    auto count = static_cast<std::size_t>(
        std::clamp<int>(characters, 0, static_cast<int>(L::kReplySignature.size())));
    return reply.size() >= count &&
           std::equal(L::kReplySignature.begin(), L::kReplySignature.begin() + count, reply.begin(),
                      [](char a, std::uint8_t b) { return Byte(a) == b; });
}

void TakeBackStatus(Context& ctx, std::span<const std::uint8_t> reply, bool full) {
    if (reply.size() < kStatusReplyBytes)
        return; // not a whole reply: ignored as one without signature would be
    WatchSettings& s = ctx.watchSettings;
    // The reset runs first, so any field the short form does not take back is left at its reset
    // value.
    ResetTakeBackFields(s, full);

    s.HourMode = reply[L::kHourMode] == L::kHourMode12 ? 1 : 0;
    // The clock check has already taken the watch's fine-tune; the reset must not lose it.
    s.FineTune = static_cast<std::int8_t>(reply[L::kFineTune]);
    for (std::size_t i = 0; i < s.DisplayItems.size(); ++i)
        s.DisplayItems[i] = std::min<int>(reply[L::kDisplayItems + i], 10);
    std::size_t length = 0;
    while (length < kMessageBytes && reply[L::kMessage + length] != 0)
        ++length;
    s.Message.assign(reinterpret_cast<const char*>(&reply[L::kMessage]), length);
    // The short form leaves the last picture byte as it was.
    std::size_t pictureBytes = full ? kPictureBytes : kPictureBytes - 1;
    std::copy_n(reply.begin() + L::kPicture, pictureBytes, s.Picture.begin());
    if (!full)
        return;

    s.DisplaySpeed = reply[L::kDisplaySpeed];
    s.LedControl = reply[L::kLedControl] == L::kLedControlOn;
    s.LedFromHour = reply[L::kLedFromHour];
    s.LedToHour = reply[L::kLedToHour];
    s.RecorderOn = (reply[L::kRecorderFlags] & L::kRecorderOnBit) != 0;
    s.RecorderEveryDay = 0;
    s.RecorderStartHour = reply[L::kRecorderStartHour];
    s.RecorderStartMinute = reply[L::kRecorderStartMinute];
    s.RecorderStopHour = reply[L::kRecorderStopHour];
    s.RecorderStopMinute = reply[L::kRecorderStopMinute];
    for (std::size_t i = 0; i < s.Alarms.size(); ++i) {
        const L::AlarmSlot& slot = L::kAlarms[i];
        Alarm& alarm = s.Alarms[i];
        alarm.On = (reply[slot.Flags] & slot.OnBit) != 0;
        alarm.EveryDay = (reply[slot.Flags] & slot.EveryDayBit) != 0 ? 1 : 0;
        alarm.Hour = reply[slot.Hour];
        alarm.Minute = reply[slot.Minute];
    }
    s.Fahrenheit = (reply[L::kTemperature] & 0x01) != 0;
    s.WatchFlagA = (reply[L::kWatchFlags] & 0x01) != 0;
    s.WatchFlagB = (reply[L::kWatchFlags] & 0x02) != 0;
    s.SmartDisplay = reply[L::kSmartDisplay] != 0;

    if (SendsPersonalData(ctx.watch))
        TakeBackPersonalData(ctx, reply);
}

bool SendsPersonalData(const WatchState& watch) {
    return IsModel(watch, "RT7") || IsModel(watch, "K9F") || IsModel(watch, "K6C") ||
           IsModel(watch, "K9C");
}

void TakeBackPersonalData(Context& ctx, std::span<const std::uint8_t> reply) {
    if (reply.size() < kStatusReplyBytes)
        return;
    AppSettings& app = ctx.appSettings;
    app.Height = BigEndian16(reply, L::kHeightCm);
    // The 10 g units are scaled back to grams: 0x19 0x64 gives 6500, which becomes 65000 g.
    app.Weight_g = BigEndian16(reply, L::kWeight10g) * 10;
    app.StepSize = BigEndian16(reply, L::kStepSizeCm);
    ctx.watchSettings.DayTarget =
        reply[L::kDayTargetOn] != 0 ? BigEndian16(reply, L::kDayTargetSteps) : 0;
}
