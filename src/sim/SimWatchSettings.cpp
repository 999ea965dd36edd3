/*
 * Builds, reads and answers with the 256-byte settings record, using the offsets in simlayout.
 * FreshWatchRecord gives the record a watch starts with. DecodeSettingsRecord reads a record into
 * a SimSettingsView field by field. ReadRecordTime and PutRecordTime convert the six-byte date and
 * time fields. FillStatusReply assembles the reply from the stored record, the model code, the
 * clock, the last-set time and the challenge.
 */
#include "sim/SimWatchSettings.h"

#include "sim/SimTime.h"

#include <algorithm>

using namespace simlayout;

namespace {

// Most significant byte first: 0x01 0x2C reads as 300.
int Word(std::span<const std::uint8_t> bytes, int offset) {
    return bytes[offset] << 8 | bytes[offset + 1];
}

bool Bit(std::uint8_t byte, std::uint8_t mask) {
    return (byte & mask) != 0;
}

} // namespace

SimRecord FreshWatchRecord() {
    // Starting from all zeros makes every field not set below read as off.
    SimRecord record{};
    std::copy(kRecordSignature.begin(), kRecordSignature.end(), record.begin());
    record[kRecHourMode] = kHour24;
    record[kRecDisplaySpeed] = 4;
    for (std::size_t i = 0; i < kResetDisplayItems.size(); ++i)
        record[kRecDisplayItems + i] = static_cast<std::uint8_t>(kResetDisplayItems[i]);
    record[kRecLedFromHour] = 8;
    record[kRecLedToHour] = 18;
    std::fill_n(record.begin() + kRecPicture, kRecPictureBytes, kPictureEnd);
    return record;
}

std::optional<LocalTime> ReadRecordTime(std::span<const std::uint8_t> bytes, int offset) {
    // Fails on a buffer shorter than offset + 6 as well as on an impossible date or time.
    if (bytes.size() < static_cast<std::size_t>(offset) + 6)
        return std::nullopt;
    LocalTime t;
    t.Year = 2000 + bytes[offset];
    t.Month = bytes[offset + 1];
    t.Day = bytes[offset + 2];
    t.Hour = bytes[offset + 3];
    t.Minute = bytes[offset + 4];
    t.Second = bytes[offset + 5];
    if (!simtime::IsValidDate(t.Year, t.Month, t.Day) || t.Hour > 23 || t.Minute > 59 ||
        t.Second > 59)
        return std::nullopt;
    // The day of week is computed from the date; no byte of the record is read for it.
    t.DayOfWeek = simtime::DateOfDay(simtime::DayNumber(t.Year, t.Month, t.Day)).DayOfWeek;
    return t;
}

void PutRecordTime(std::span<std::uint8_t> bytes, int offset, const LocalTime& time) {
    // Only the year is clamped, so years before 2000 write 0 and years after 2255 write 255; the
    // other fields are cast as they are.
    bytes[offset] = static_cast<std::uint8_t>(std::clamp(time.Year - 2000, 0, 255));
    bytes[offset + 1] = static_cast<std::uint8_t>(time.Month);
    bytes[offset + 2] = static_cast<std::uint8_t>(time.Day);
    bytes[offset + 3] = static_cast<std::uint8_t>(time.Hour);
    bytes[offset + 4] = static_cast<std::uint8_t>(time.Minute);
    bytes[offset + 5] = static_cast<std::uint8_t>(time.Second);
}

SimSettingsView DecodeSettingsRecord(std::span<const std::uint8_t, kRecordBytes> r) {
    SimSettingsView view;
    // The 16 bytes cover the signature, the model code and bytes 13..15.
    view.Signature.assign(r.begin(), r.begin() + 16);
    view.Clock = ReadRecordTime(r, kRecClock);
    view.DayOfWeek = r[kRecDayOfWeek];

    WatchSettings& s = view.Settings;
    // Only 0x12 gives 12-hour mode (1); any other byte, 0x24 included, gives 0.
    s.HourMode = r[kRecHourMode] == kHour12 ? 1 : 0;
    // Read as a signed byte: 0xFE becomes -2.
    s.FineTune = static_cast<std::int8_t>(r[kRecFineTune]);
    s.DisplaySpeed = r[kRecDisplaySpeed];
    for (std::size_t i = 0; i < s.DisplayItems.size(); ++i)
        s.DisplayItems[i] = r[kRecDisplayItems + i];
    s.LedControl = r[kRecLedControl] == kLedOn;
    s.LedFromHour = r[kRecLedFromHour];
    s.LedToHour = r[kRecLedToHour];
    auto message = r.subspan(kRecMessage, kRecMessageBytes);
    // The message ends at its first zero byte or after all 64 bytes.
    s.Message.assign(message.begin(), std::find(message.begin(), message.end(), 0));
    std::copy_n(r.begin() + kRecPicture, kRecPictureBytes, s.Picture.begin());
    s.RecorderOn = Bit(r[kRecRecorderBits], kRecorderOnBit);
    s.RecorderEveryDay = Bit(r[kRecRecorderBits], kRecorderEveryDayBit) ? 1 : 0;
    s.RecorderStartHour = r[kRecRecorderStart];
    s.RecorderStartMinute = r[kRecRecorderStart + 1];
    s.RecorderStopHour = r[kRecRecorderStop];
    s.RecorderStopMinute = r[kRecRecorderStop + 1];
    // Alarm 1 shares byte 160 with the recorder bits; alarms 2 and 3 share byte 249, and alarms 4
    // to 6 share byte 179.
    for (std::size_t i = 0; i < kAlarms.size(); ++i) {
        const AlarmLayout& at = kAlarms[i];
        s.Alarms[i].On = Bit(r[at.Bits], at.OnBit);
        s.Alarms[i].EveryDay = Bit(r[at.Bits], at.EveryDayBit) ? 1 : 0;
        s.Alarms[i].Hour = r[at.Time];
        s.Alarms[i].Minute = r[at.Time + 1];
    }
    s.Fahrenheit = Bit(r[kRecFahrenheit], 0x01);
    s.WatchFlagA = Bit(r[kRecWatchFlags], 0x01);
    s.WatchFlagB = Bit(r[kRecWatchFlags], 0x02);
    s.Recorder24h = r[kRecRecorder24h] == 0xFF;
    s.SmartDisplay = r[kRecSmartDisplay] != 0;

    view.Personal.HeightCm = Word(r, kRecHeightCm);
    view.Personal.Weight10g = Word(r, kRecWeight10g);
    view.Personal.StepLengthCm = Word(r, kRecStepLengthCm);
    view.Personal.DayTargetOn = r[kRecDayTargetOn] != 0;
    view.Personal.DayTarget = Word(r, kRecDayTarget);
    // The day target is also copied into the settings.
    s.DayTarget = view.Personal.DayTarget;
    return view;
}

void FillStatusReply(const SimRecord& stored, const std::string& modelCode,
                     const LocalTime& watchClock, const std::optional<LocalTime>& lastSet,
                     std::uint32_t challenge, std::span<std::uint8_t> reply) {
    // Writes 256 bytes whatever the span's size.
    std::fill_n(reply.begin(), kRecordBytes, 0);
    std::copy(kRecordSignature.begin(), kRecordSignature.end(), reply.begin());
    // A shorter model code is padded with spaces; a longer one is cut to three characters.
    for (std::size_t i = 0; i < 3; ++i)
        reply[kRecModelCode + i] = i < modelCode.size() ? modelCode[i] : ' ';
    reply[13] = ' ';
    reply[14] = 'V';
    reply[15] = '1';
    PutRecordTime(reply, kRecClock, watchClock);
    // Without a last-set time, bytes 24..29 stay zero.
    if (lastSet)
        PutRecordTime(reply, kRepLastSet, *lastSet);
    // The message range comes last in kReplyEcho, so the trimming below works on bytes already
    // echoed.
    for (const Range& range : kReplyEcho)
        std::copy(stored.begin() + range.First, stored.begin() + range.End,
                  reply.begin() + range.First);
    // The message ends at its first zero byte; nothing behind it is echoed.
    auto message = reply.subspan(kRecMessage, kRepMessageChars);
    // Zeroes everything from the first zero byte within the 36 characters; a message with no zero
    // there keeps all 36.
    std::fill(std::find(message.begin(), message.end(), 0), message.end(), 0);
    // The answer is the bitwise complement of the challenge XORed with a fixed constant, written
    // high byte first into bytes 252..255.
    std::uint32_t answer = ~challenge ^ 0x5A17C0DEu;
    for (int i = 0; i < 4; ++i)
        reply[kRepChallengeAnswer + i] = static_cast<std::uint8_t>(answer >> (24 - 8 * i));
}
