#pragma once

#include "platform/Clock.h"
#include "sim/SimScsi.h"
#include "sim/SimWatchData.h"
#include "sim/SimWatchSettings.h"
#include "watch/CommandChannel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// How the watch names itself in its INQUIRY data.
struct SimWatchIdentity {
    bool Signed = true;            // false: a plain disk whose data holds no "Watch"
    std::string ModelCode = "RT7"; // three characters; the third is the suffix by drive letter
    char Suffix = 'A';             // the suffix read when found by device path
    char Revision = '1';
    bool CommandsFlag = true; // off: a signed disk watch whose data lies in day files
    int SignatureAt = simlayout::kSignatureFirst; // byte of the "W", 8..21
};

// How the watch hands out its minute steps: hour records in numbered blocks, or (K8A) a
// stream of half-day blocks.
enum class SimDataFormat { Blocks, Stream };

enum class SimFault {
    None,
    NoAnswer,       // the command times out: an operating-system error after its time-out
    CheckCondition, // the watch answers with status CHECK CONDITION
};

// One watch's firmware as the program meets it over SCSI: INQUIRY with the signature, and the
// vendor commands of opcode 0xFE on one consistent state (clock, settings, recorded steps).
// A command whose direction or transfer length is not the one the watch expects is answered
// with CHECK CONDITION, as is any command the watch does not know.
class SimulatedWatch : public SimDevice {
public:
    explicit SimulatedWatch(Clock& clock, SimWatchIdentity identity = {});

    int Execute(const CommandBlock& block, DataDirection direction, std::span<std::uint8_t> buffer,
                unsigned timeoutSeconds) override;

    SimWatchIdentity identity;
    SimWatchData::BlockArea blockArea = SimWatchData::BlockArea::Low;
    std::optional<SimDataFormat> formatOverride; // none: K8A streams, every other model blocks
    SimDataFormat Format() const;

    // The 36 bytes INQUIRY answers with.
    std::array<std::uint8_t, simlayout::kInquiryBytes> InquiryData() const;

    // The watch's clock runs `offset` seconds ahead of the PC's (negative: behind).
    void SetClockOffset(std::int64_t seconds) { clockOffsetSeconds_ = seconds; }
    std::int64_t ClockOffset() const { return clockOffsetSeconds_; }
    LocalTime WatchClock() const;
    // When the clock was last set; none: never.
    void SetLastSet(std::optional<LocalTime> time) { lastSet_ = time; }
    const std::optional<LocalTime>& LastSet() const { return lastSet_; }

    // Recorded steps; minute steps also count into their day's total.
    bool AddMinuteSteps(const LocalTime& at, std::uint32_t steps);
    bool AddDayTotal(int year, int month, int day, std::uint32_t steps);
    SimWatchData& Data() { return data_; }
    const SimWatchData& Data() const { return data_; }

    // The settings the status reply echoes; tests may change bytes of it directly.
    SimRecord& StoredRecord() { return stored_; }
    SimSettingsView StoredSettings() const { return DecodeSettingsRecord(stored_); }
    // The last record written by the program, as it arrived; none before the first.
    const std::optional<SimRecord>& LastWrittenRecord() const { return lastWritten_; }
    int SettingsWrites() const { return settingsWrites_; }

    // Faults: for every vendor command, or for one of them (that one wins).
    void SetFault(SimFault fault) { allFault_ = fault; }
    void SetFault(WatchCommand command, SimFault fault);
    // After this many commands (of any kind) the watch is gone: every later one gets ENODEV.
    // Negative: never.
    void GoneAfter(int commands) { goneAfter_ = commands; }
    void SetStreamNeverEnds(bool on) { streamNeverEnds_ = on; }

    int CommandsSeen() const { return commandsSeen_; }
    // The time-outs the program would have waited through for unanswered commands.
    unsigned SecondsWaited() const { return secondsWaited_; }

    // Plugged in again: reads not confirmed by an end of read are forgotten.
    void PowerUp() { data_.PowerUp(); }

private:
    int Inquiry(const CommandBlock& block, DataDirection direction,
                std::span<std::uint8_t> buffer) const;
    int Vendor(const CommandBlock& block, DataDirection direction, std::span<std::uint8_t> buffer,
               unsigned timeoutSeconds);
    int WriteSettings(std::span<const std::uint8_t> record);

    Clock& clock_;
    std::int64_t clockOffsetSeconds_ = 0;
    std::optional<LocalTime> lastSet_;
    SimWatchData data_;
    SimRecord stored_;
    std::optional<SimRecord> lastWritten_;
    int settingsWrites_ = 0;
    SimFault allFault_ = SimFault::None;
    std::array<std::optional<SimFault>, 7> commandFaults_{};
    int goneAfter_ = -1;
    bool streamNeverEnds_ = false;
    int commandsSeen_ = 0;
    unsigned secondsWaited_ = 0;
};
