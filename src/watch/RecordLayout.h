#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Byte positions of the 256-byte settings record sent to a command-channel watch and of the
// status reply read from it. Both share one layout; numbers of two bytes are most significant
// byte first. The record builder and the take-back of a reply both read this table.
namespace RecordLayout {

inline constexpr std::string_view kRecordSignature = "Kinetrack J5D V1";
inline constexpr std::string_view kReplySignature = "Kinetrack ";
inline constexpr std::size_t kSignature = 0;
inline constexpr std::size_t kModelCode = 10; // three characters inside the record signature
inline constexpr std::size_t kModelCodeChars = 3;

// Clock: year - 2000, month, day, hour, minute, second.
inline constexpr std::size_t kClock = 16;
inline constexpr std::size_t kYear = 16;
inline constexpr std::size_t kMonth = 17;
inline constexpr std::size_t kDay = 18;
inline constexpr std::size_t kHour = 19;
inline constexpr std::size_t kMinute = 20;
inline constexpr std::size_t kSecond = 21;
// Reply only: when the watch's clock was last set, same layout; year or day 0 means never.
inline constexpr std::size_t kLastSet = 24;
inline constexpr std::size_t kLastSetYear = 24;
inline constexpr std::size_t kLastSetDay = 26;

inline constexpr std::size_t kHourMode = 30;
inline constexpr std::uint8_t kHourMode12 = 0x12;
inline constexpr std::uint8_t kHourMode24 = 0x24;
inline constexpr std::size_t kFineTune = 31; // signed byte, seconds per day
inline constexpr std::size_t kDisplaySpeed = 32;
inline constexpr std::size_t kDisplayItems = 33; // ten bytes
inline constexpr std::size_t kLedControl = 45;
inline constexpr std::uint8_t kLedControlOn = 0xED;
inline constexpr std::size_t kLedFromHour = 46;
inline constexpr std::size_t kLedToHour = 47;
inline constexpr std::size_t kMessage = 48;      // no terminator; the rest of the field 0
inline constexpr std::size_t kMessageField = 64; // 48..111
inline constexpr std::size_t kPicture = 112;     // 40 bytes

inline constexpr std::size_t kRecorderFlags = 160; // bit 0 on, bit 1 every day; alarm 1 bits
inline constexpr std::uint8_t kRecorderOnBit = 0x01;
inline constexpr std::uint8_t kRecorderEveryDayBit = 0x02;
inline constexpr std::size_t kRecorderStartHour = 161;
inline constexpr std::size_t kRecorderStartMinute = 162;
inline constexpr std::size_t kRecorderStopHour = 163;
inline constexpr std::size_t kRecorderStopMinute = 164;
inline constexpr std::size_t kTemperature = 175;  // bit 0 Fahrenheit
inline constexpr std::size_t kWatchFlags = 176;   // bit 0 flag A, bit 1 flag B
inline constexpr std::size_t kRecorder24h = 192;  // 0xFF on
inline constexpr std::size_t kSmartDisplay = 193; // 0xFF on
inline constexpr std::size_t kDayOfWeek = 194;    // 1 Monday .. 7 Sunday
inline constexpr std::size_t kHeightCm = 195;
inline constexpr std::size_t kWeight10g = 197;
inline constexpr std::size_t kStepSizeCm = 199;
inline constexpr std::size_t kDayTargetOn = 201; // 0xFF when a target is set
inline constexpr std::size_t kDayTargetSteps = 202;
inline constexpr std::size_t kChallengeAnswer = 252; // reply only, four bytes
inline constexpr std::uint8_t kOn = 0xFF;

// Where each of the six alarms keeps its time and its two flag bits. The every-day bit is set
// only for an alarm that is on.
struct AlarmSlot {
    std::size_t Hour;
    std::size_t Minute;
    std::size_t Flags;
    std::uint8_t OnBit;
    std::uint8_t EveryDayBit;
};
inline constexpr std::array<AlarmSlot, 6> kAlarms{{
    {165, 166, 160, 0x80, 0x40},
    {167, 168, 249, 0x02, 0x01},
    {169, 170, 249, 0x08, 0x04},
    {171, 172, 179, 0x02, 0x01},
    {173, 174, 179, 0x08, 0x04},
    {177, 178, 179, 0x20, 0x10},
}};

// The factory record's fixed personal data (bytes 195..200): 170 cm, 65.00 kg, 70 cm.
inline constexpr std::array<std::uint8_t, 6> kFactoryPersonalData{0x00, 0xAA, 0x19,
                                                                  0x64, 0x00, 0x46};

// The K8A factory check of the third stage: the first bytes of the next stream block.
inline constexpr std::array<std::uint8_t, 4> kK8ACheckPattern{0x01, 0x01, 0x0E, 0x00};

} // namespace RecordLayout
