#pragma once

#include "platform/Clock.h"
#include "sim/SimWatchLayout.h"
#include "watch/WatchSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The settings a simulated watch keeps: the last 256-byte settings record it accepted, read the
// way the watch reads it, and echoed in its status reply.
using SimRecord = std::array<std::uint8_t, simlayout::kRecordBytes>;

struct SimPersonalData {
    int HeightCm = 0;
    int Weight10g = 0; // units of 10 g
    int StepLengthCm = 0;
    bool DayTargetOn = false;
    int DayTarget = 0; // steps
};

// A settings record as the watch understands it.
struct SimSettingsView {
    std::string Signature;          // bytes 0..15
    std::optional<LocalTime> Clock; // bytes 16..21; none when not a real date and time
    int DayOfWeek = 0;              // byte 194: 1 Monday .. 7 Sunday
    WatchSettings Settings;         // every field the record carries
    SimPersonalData Personal;
};

// What a watch that was never set holds: 24-hour mode, speed 4, the usual display effects, no
// picture, LED hours 8 to 18, everything else off.
SimRecord FreshWatchRecord();

SimSettingsView DecodeSettingsRecord(std::span<const std::uint8_t, simlayout::kRecordBytes> record);

// Date and time at `offset` (year - 2000, month, day, hour, minute, second); none when they do
// not form a real date and time.
std::optional<LocalTime> ReadRecordTime(std::span<const std::uint8_t> bytes, int offset);
void PutRecordTime(std::span<std::uint8_t> bytes, int offset, const LocalTime& time);

// The 256-byte status reply: signature, the watch's clock, when it was last set (zeros: never),
// the stored settings echoed, and an answer to the challenge. `reply` must hold 256 bytes.
void FillStatusReply(const SimRecord& stored, const std::string& modelCode,
                     const LocalTime& watchClock, const std::optional<LocalTime>& lastSet,
                     std::uint32_t challenge, std::span<std::uint8_t> reply);
