/*
 * Acts as the watch on the far end of SCSI-style command blocks. Execute counts commands, can act
 * unplugged after a set number, and sends INQUIRY and, for a signed identity, the vendor opcode
 * onward. Vendor first applies any injected fault, then checks the transfer length and direction
 * against kTransfers. It then passes the subcommand to data_ or to the settings handling.
 * WriteSettings sets the clock offset that WatchClock adds to the host clock, and the stored
 * record that status replies echo.
 */
#include "sim/SimulatedWatch.h"

#include "sim/SimTime.h"

#include <algorithm>
#include <cerrno>

namespace L = simlayout;

namespace {

// Returned for every rejected command. Being negative, it differs from the errno values returned
// for a missing device or a timeout.
constexpr int kCheckCondition = -2;
constexpr std::uint8_t kInquiryOpcode = 0x12;

// What each vendor subcommand moves, in the order of their codes.
struct Transfer {
    DataDirection Direction;
    std::size_t Bytes;
};
// Indexed by subcommand code, which Vendor also casts to WatchCommand, so the order of entries
// must follow the command codes.
constexpr std::array<Transfer, 7> kTransfers{{
    {DataDirection::FromDevice, L::kRecordBytes},    // status
    {DataDirection::ToDevice, L::kRecordBytes},      // write settings
    {DataDirection::FromDevice, L::kBlockBytes},     // data block
    {DataDirection::None, 0},                        // end of data read
    {DataDirection::FromDevice, L::kBlockBytes},     // next stream block
    {DataDirection::FromDevice, L::kDayTotalsBytes}, // day totals
    {DataDirection::None, 0},                        // clear
}};

// Copies without a terminator and stops at the end of the array.
void PutText(std::array<std::uint8_t, L::kInquiryBytes>& data, std::size_t at,
             std::string_view text) {
    for (std::size_t i = 0; i < text.size() && at + i < data.size(); ++i)
        data[at + i] = static_cast<std::uint8_t>(text[i]);
}

} // namespace

SimulatedWatch::SimulatedWatch(Clock& clock, SimWatchIdentity id)
    : identity(std::move(id)), clock_(clock), stored_(FreshWatchRecord()) {}

SimDataFormat SimulatedWatch::Format() const {
    if (formatOverride)
        return *formatOverride;
    // An override wins. Otherwise model code K8A selects the stream format and any other code
    // selects numbered blocks.
    return identity.ModelCode == "K8A" ? SimDataFormat::Stream : SimDataFormat::Blocks;
}

std::array<std::uint8_t, L::kInquiryBytes> SimulatedWatch::InquiryData() const {
    std::array<std::uint8_t, L::kInquiryBytes> data{};
    data[1] = 0x80;                 // removable medium
    data[2] = 0x02;                 // version
    data[3] = 0x02;                 // response data format
    data[4] = L::kInquiryBytes - 5; // additional length
    std::fill(data.begin() + L::kInquiryVendorStart, data.end(), ' ');
    // Without a signature the device answers as a plain flash disk, and Execute rejects its vendor
    // commands.
    if (!identity.Signed) {
        PutText(data, 8, "Generic USB Flash Disk  1.00");
        return data;
    }
    PutText(data, 32, "1.00");
    // The clamp keeps the commands flag, 14 positions past the start, within byte 35: a start of
    // 21 puts it at 35.
    std::size_t p = static_cast<std::size_t>(
        std::clamp(identity.SignatureAt, L::kSignatureFirst, L::kSignatureLast));
    PutText(data, p, L::kSignatureWord);
    std::string code = identity.ModelCode.substr(0, 3);
    code.resize(3, ' ');
    PutText(data, p + L::kSigModelCode, code);
    // A zero suffix or revision character is written as a space.
    data[p + L::kSigSuffixByPath] = identity.Suffix ? identity.Suffix : ' ';
    data[p + L::kSigRevision] = identity.Revision ? identity.Revision : ' ';
    data[p + L::kSigCommandsFlag] = identity.CommandsFlag ? '1' : 0;
    return data;
}

LocalTime SimulatedWatch::WatchClock() const {
    // Before any settings write the offset is 0, so the watch shows host time.
    return simtime::FromSeconds(simtime::ToSeconds(clock_.Now()) + clockOffsetSeconds_);
}

bool SimulatedWatch::AddMinuteSteps(const LocalTime& at, std::uint32_t steps) {
    return data_.AddMinuteSteps(at.Year, at.Month, at.Day, at.Hour, at.Minute, steps);
}

bool SimulatedWatch::AddDayTotal(int year, int month, int day, std::uint32_t steps) {
    return data_.AddDayTotal(year, month, day, steps);
}

void SimulatedWatch::SetFault(WatchCommand command, SimFault fault) {
    auto index = static_cast<std::size_t>(command);
    // Commands outside the fault table are ignored.
    if (index < commandFaults_.size())
        commandFaults_[index] = fault;
}

int SimulatedWatch::Execute(const CommandBlock& block, DataDirection direction,
                            std::span<std::uint8_t> buffer, unsigned timeoutSeconds) {
    // Counting comes before the check: with goneAfter_ at 3, three commands are answered and the
    // fourth gets ENODEV. A negative goneAfter_ never unplugs.
    ++commandsSeen_;
    if (goneAfter_ >= 0 && commandsSeen_ > goneAfter_)
        return ENODEV;
    if (block[0] == kInquiryOpcode)
        return Inquiry(block, direction, buffer);
    if (block[0] == kVendorOpcode && identity.Signed)
        return Vendor(block, direction, buffer, timeoutSeconds);
    return kCheckCondition;
}

int SimulatedWatch::Inquiry(const CommandBlock& block, DataDirection direction,
                            std::span<std::uint8_t> buffer) const {
    // Bit 0 of byte 1 asks for vital product data pages.
    if (block[1] & 0x01) // vital product data pages: not kept
        return kCheckCondition;
    // A zero-length inquiry succeeds before the direction is checked.
    if (buffer.empty())
        return 0;
    if (direction != DataDirection::FromDevice)
        return kCheckCondition;
    // A device sends no more than the allocation length, whatever the transfer length.
    std::size_t allocation = static_cast<std::size_t>(block[3] << 8 | block[4]);
    auto data = InquiryData();
    std::size_t bytes = std::min({allocation, buffer.size(), data.size()});
    std::copy_n(data.begin(), bytes, buffer.begin());
    return 0;
}

int SimulatedWatch::Vendor(const CommandBlock& block, DataDirection direction,
                           std::span<std::uint8_t> buffer, unsigned timeoutSeconds) {
    std::size_t sub = block[1];
    if (sub >= kTransfers.size())
        return kCheckCondition;
    // A fault set for this subcommand takes precedence over allFault_.
    SimFault fault = commandFaults_[sub].value_or(allFault_);
    if (fault == SimFault::NoAnswer) {
        // The timeout is added to secondsWaited_ instead of being waited out.
        secondsWaited_ += timeoutSeconds;
        return ETIMEDOUT;
    }
    if (fault == SimFault::CheckCondition)
        return kCheckCondition;
    const Transfer& expected = kTransfers[sub];
    // The length must match exactly. For commands that move no data the direction is not checked.
    if (buffer.size() != expected.Bytes || (expected.Bytes != 0 && direction != expected.Direction))
        return kCheckCondition;

    switch (static_cast<WatchCommand>(sub)) {
    case WatchCommand::ReadStatus: {
        std::uint32_t challenge = 0;
        // Bytes 2..5 form the challenge low byte first: 01 02 03 04 gives 0x04030201.
        for (int i = 0; i < 4; ++i)
            challenge |= static_cast<std::uint32_t>(block[2 + i]) << (8 * i);
        FillStatusReply(stored_, identity.ModelCode, WatchClock(), lastSet_, challenge, buffer);
        return 0;
    }
    case WatchCommand::WriteSettings:
        return WriteSettings(buffer);
    case WatchCommand::ReadDataBlock:
        if (Format() == SimDataFormat::Blocks)
            data_.FillDataBlock(block[4], blockArea, buffer);
        else
            std::fill(buffer.begin(), buffer.end(), 0);
        return 0;
    case WatchCommand::EndDataRead:
        data_.EndDataRead();
        return 0;
    case WatchCommand::ReadNextBlock: {
        // Seconds / 86400 gives the day number of the watch's current date.
        std::int64_t today = simtime::ToSeconds(WatchClock()) / 86400;
        if (Format() == SimDataFormat::Stream)
            data_.FillNextStreamBlock(buffer, streamNeverEnds_, today);
        else
            std::fill(buffer.begin(), buffer.end(), 0);
        return 0;
    }
    case WatchCommand::ReadDayTotals:
        data_.FillDayTotals(buffer);
        return 0;
    case WatchCommand::ClearData:
        data_.Clear();
        return 0;
    }
    // Reached only if a subcommand matches no case.
    return kCheckCondition;
}

// The watch takes a record only with its signature and a real date and time; it then runs
// from that time and keeps the settings as they came.
int SimulatedWatch::WriteSettings(std::span<const std::uint8_t> record) {
    // The buffer length was checked against kTransfers before this call, so all 256 bytes are
    // present.
    if (!std::equal(L::kRecordSignature.begin(), L::kRecordSignature.end(), record.begin()))
        return kCheckCondition;
    std::optional<LocalTime> time = ReadRecordTime(record, L::kRecClock);
    if (!time)
        return kCheckCondition;
    // The offset is watch time minus host time. A record set to 10:00:00 with the host at 09:59:30
    // gives 30, and the clock then keeps running from 10:00:00.
    clockOffsetSeconds_ = simtime::ToSeconds(*time) - simtime::ToSeconds(clock_.Now());
    lastSet_ = time;
    // The whole record is kept as it came, including bytes that no reply echoes.
    std::copy_n(record.begin(), L::kRecordBytes, stored_.begin());
    lastWritten_ = stored_;
    ++settingsWrites_;
    return 0;
}
