#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte layouts the simulated watch answers in, seen from the watch's side of the wire. They
// are kept apart from the program's own tables on purpose: a test that sends what the program
// builds to a watch that decodes with these tables checks both against each other.
namespace simlayout {

// INQUIRY: standard data of 36 bytes; the signature lies in the vendor, product and revision
// fields (bytes 8..35), positions counted from the "W" of "Watch".
inline constexpr std::size_t kInquiryBytes = 36;
inline constexpr std::size_t kInquiryVendorStart = 8;
inline constexpr std::string_view kSignatureWord = "Watch";
inline constexpr int kSigModelCode = 6; // three characters; the third is the suffix by letter
inline constexpr int kSigSuffixByPath = 9;
inline constexpr int kSigRevision = 11;
inline constexpr int kSigCommandsFlag = 14;
inline constexpr int kSignatureFirst = 8; // lowest position
inline constexpr int kSignatureLast = static_cast<int>(kInquiryBytes) - 1 - kSigCommandsFlag; // 21

// The 256-byte settings record (written to the watch) and status reply (read from it). Numbers
// of more than one byte are most significant byte first.
inline constexpr std::size_t kRecordBytes = 256;
inline constexpr std::string_view kRecordSignature = "Kinetrack "; // bytes 0..9
inline constexpr int kRecModelCode = 10;                           // 10..12
inline constexpr int kRecClock = 16;   // year - 2000, month, day, hour, minute, second
inline constexpr int kRepLastSet = 24; // reply only: when the clock was last set, same layout
inline constexpr int kRecHourMode = 30;
inline constexpr std::uint8_t kHour12 = 0x12;
inline constexpr std::uint8_t kHour24 = 0x24;
inline constexpr int kRecFineTune = 31; // signed byte
inline constexpr int kRecDisplaySpeed = 32;
inline constexpr int kRecDisplayItems = 33; // ten bytes
inline constexpr int kRecLedControl = 45;
inline constexpr std::uint8_t kLedOn = 0xED;
inline constexpr int kRecLedFromHour = 46;
inline constexpr int kRecLedToHour = 47;
inline constexpr int kRecMessage = 48;
inline constexpr int kRecMessageBytes = 64; // 48..111 in the record
inline constexpr int kRepMessageChars = 36; // 48..84 in the reply, zero-terminated
inline constexpr int kRecPicture = 112;
inline constexpr int kRecPictureBytes = 40;
inline constexpr int kRecRecorderBits = 160; // bit 0 on, bit 1 every day; alarm 1 bits 7, 6
inline constexpr std::uint8_t kRecorderOnBit = 0x01;
inline constexpr std::uint8_t kRecorderEveryDayBit = 0x02;
inline constexpr int kRecRecorderStart = 161;   // hour, minute
inline constexpr int kRecRecorderStop = 163;    // hour, minute
inline constexpr int kRecFahrenheit = 175;      // bit 0
inline constexpr int kRecWatchFlags = 176;      // bit 0 flag A, bit 1 flag B
inline constexpr int kRecRecorder24h = 192;     // 0xFF on
inline constexpr int kRecSmartDisplay = 193;    // non-zero on
inline constexpr int kRecDayOfWeek = 194;       // 1 Monday .. 7 Sunday
inline constexpr int kRecHeightCm = 195;        // two bytes
inline constexpr int kRecWeight10g = 197;       // two bytes, units of 10 g
inline constexpr int kRecStepLengthCm = 199;    // two bytes
inline constexpr int kRecDayTargetOn = 201;     // 0xFF when a target is set
inline constexpr int kRecDayTarget = 202;       // two bytes
inline constexpr int kRepChallengeAnswer = 252; // four bytes

// Where each alarm keeps its time (hour, minute) and its on / every-day bits.
struct AlarmLayout {
    int Time;
    int Bits;
    std::uint8_t OnBit;
    std::uint8_t EveryDayBit;
};
inline constexpr std::array<AlarmLayout, 6> kAlarms{{
    {165, 160, 0x80, 0x40},
    {167, 249, 0x02, 0x01},
    {169, 249, 0x08, 0x04},
    {171, 179, 0x02, 0x01},
    {173, 179, 0x08, 0x04},
    {177, 179, 0x20, 0x10},
}};

// The byte ranges of the stored settings a status reply echoes ([first, end)).
struct Range {
    int First;
    int End;
};
inline constexpr std::array<Range, 7> kReplyEcho{{
    {30, 48},   // hour mode .. LED hours
    {112, 152}, // picture
    {160, 180}, // recorder, alarms, Fahrenheit, flags
    {192, 194}, // 24-hour recorder, smart display
    {195, 204}, // personal data
    {249, 250}, // alarms 2 and 3
    {kRecMessage, kRecMessage + kRepMessageChars},
}};

// Data block of hour records (read by number): eight records of 64 bytes.
inline constexpr std::size_t kBlockBytes = 512;
inline constexpr int kHourRecordBytes = 64;
inline constexpr int kHourRecordsPerBlock = 8;
inline constexpr int kHourRecCounts = 4;      // 30 counts, two minutes each, high byte first
inline constexpr int kHourRecCountCount = 30; // one count per two minutes
// The block numbers the watch keeps its hour records in, in reading order.
inline constexpr std::array<int, 4> kLowBlocks{8, 10, 12, 14};
inline constexpr std::array<int, 15> kHighBlocks{96,  98,  100, 102, 104, 106, 108, 110,
                                                 112, 114, 116, 118, 120, 122, 124};

// Stream block: half a day from its start hour in five-minute counts, low byte first.
inline constexpr int kStreamCounts = 4;
inline constexpr int kStreamCountCount = 144;
inline constexpr int kStreamEndMarker = 292;
inline constexpr std::uint8_t kStreamEnd = 0x0F;

// Day totals: thirty records of six bytes; total in 24 bits, low byte first.
inline constexpr std::size_t kDayTotalsBytes = 180;
inline constexpr int kDayTotalRecordBytes = 6;
inline constexpr int kDayTotalRecords = 30;
inline constexpr int kDayTotalSteps = 3;

} // namespace simlayout
