/*
 * Builds SCSI command blocks for the watch and sends them through ctx.scsi. SendScsiCommand turns
 * a CommandTarget into a handle: a letter or a path is opened for the one command and closed after
 * it, while a Handle target is used as it is and left open. A permission refusal from opening or
 * sending goes to NoteRefusal, which updates the status line and records the collection outcome.
 * The per-command helpers fill a vendor block with its subcommand and any little-endian fields,
 * then size the buffer to the reply they expect.
 */
#include "watch/CommandChannel.h"

#include "app/Context.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Host.h"
#include "text/NewMessages.h"
#include "text/Utf.h"
#include "watch/CommandAccessText.h"

#include <algorithm>
#include <cerrno>

namespace {

// Command block layout: byte 0 the operation code, byte 1 the vendor subcommand.
constexpr std::uint8_t kInquiryOpcode = 0x12;
// Byte 4 of a six-byte INQUIRY block is its allocation length, the most bytes the device may
// return.
constexpr std::size_t kInquiryAllocationByte = 4;
constexpr std::size_t kSubcommandByte = 1;
constexpr std::size_t kChallengeByte = 2; // four bytes, least significant first
constexpr std::size_t kTickCountByte = 6; // four bytes, least significant first
constexpr std::size_t kBlockNumberByte = 4;
constexpr std::uint32_t kInquiryRetryWaitMs = 200;
// UnlockWatchVolume also waits this long after its last failed attempt, so three failures cost 600
// ms of waiting.
constexpr std::uint32_t kUnlockRetryWaitMs = 200;
constexpr int kUnlockAttempts = 3;

// Every other byte stays zero, so commands that carry no arguments need nothing more.
CommandBlock VendorBlock(WatchCommand command) {
    CommandBlock block{};
    block[0] = kVendorOpcode;
    block[kSubcommandByte] = static_cast<std::uint8_t>(command);
    return block;
}

// Example: 0x12345678 at byte 2 puts 78 56 34 12 in bytes 2 to 5.
void PutLittleEndian32(CommandBlock& block, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The user has been told; a collection that started from the command line ends with its own
// exit code for it.
void NoteRefusal(Context& ctx, const std::string& text) {
    // The status line changes only when the text differs from the last refusal, so a refusal
    // repeated on every command leaves it alone; the outcome is still recorded each time.
    // ScanForWatch clears ctx.commandRefusal, so the first refusal after a scan is shown again.
    if (text != ctx.commandRefusal)
        ctx.host.SetStatus(FromUtf8(text));
    ctx.commandRefusal = text;
    NoteCollectionOutcome(ctx, CollectionOutcome::CommandNodeRefused);
}

std::string NameOfHandle(Context& ctx, int handle) {
    // The kept path names only the current watch's handle; any other handle gets a generic phrase.
    if (handle == ctx.watch.Device && !ctx.watch.DevicePath.empty())
        return ctx.watch.DevicePath;
    return ToUtf8(GetMsg(ctx, msg::kTheWatchsDevice));
}

} // namespace

int OpenWatchDevice(Context& ctx, const std::string& devicePath) {
    if (devicePath.empty())
        return -1;
    CommandRoute route;
    int handle = ctx.scsi.Open(devicePath, &route);
    if (handle < 0 && IsRefusalWorthTelling(route))
        NoteRefusal(ctx, OpenRefusalText(ctx, devicePath, route));
    // Any negative handle from the transport becomes -1, so callers test only for -1.
    return handle < 0 ? -1 : handle;
}

int OpenWatchVolume(Context& ctx, char letter) {
    // A character that maps to no drive bit is refused here, before any device lookup.
    if (LetterBit(letter) == 0)
        return -1;
    return OpenWatchDevice(ctx, ctx.drives.DeviceOf(letter));
}

int SendScsiCommand(Context& ctx, const CommandTarget& target, const CommandBlock& block,
                    bool reading, std::span<std::uint8_t> buffer, unsigned timeoutSeconds) {
    int handle = -1;
    std::string deviceName;
    switch (target.kind) {
    case CommandTarget::Kind::Letter:
        handle = OpenWatchVolume(ctx, target.letter);
        // The name is looked up even when opening failed; it is used only for the refusal text
        // after a send.
        deviceName = ctx.drives.DeviceOf(target.letter);
        break;
    case CommandTarget::Kind::Path:
        handle = OpenWatchDevice(ctx, target.path);
        deviceName = target.path;
        break;
    case CommandTarget::Kind::Handle:
        handle = target.handle;
        deviceName = NameOfHandle(ctx, handle);
        break;
    }
    // A refusal found while opening has already been reported inside OpenWatchDevice.
    if (handle < 0)
        return kScsiCannotOpen;

    // With an empty buffer no data moves, whatever the reading flag says.
    DataDirection direction = buffer.empty() ? DataDirection::None
                              : reading      ? DataDirection::FromDevice
                                             : DataDirection::ToDevice;
    int result = ctx.scsi.Send(handle, block, direction, buffer, timeoutSeconds);
    // Only positive results are OS error codes; a negative SCSI status is never reported as a
    // refusal here.
    if (result > 0 && IsPermissionError(result))
        NoteRefusal(ctx, SendRefusalText(ctx, deviceName, ctx.scsi.RouteOf(handle), result));

    // Only handles opened in this call are closed, so the watch's kept handle survives every
    // command sent to it.
    if (target.kind != CommandTarget::Kind::Handle)
        ctx.scsi.Close(handle);
    return result;
}

int InquireWatch(Context& ctx, const CommandTarget& target,
                 std::array<std::uint8_t, kInquiryBytes>& data) {
    data.fill(0);
    CommandBlock block{};
    block[0] = kInquiryOpcode;
    block[kInquiryAllocationByte] = static_cast<std::uint8_t>(kInquiryAllocation);

    // Letter and handle targets read the whole 44-byte buffer in a single send.
    if (target.kind != CommandTarget::Kind::Path)
        return SendScsiCommand(ctx, target, block, true, data, kShortTimeoutSeconds);

    // Some disks reached by path answer only a standard-length INQUIRY first.
    int result = SendScsiCommand(ctx, target, block, true,
                                 std::span(data.data(), kInquiryAllocation), kShortTimeoutSeconds);
    // A failed first send ends the inquiry with its error; the wait and second send happen only on
    // success.
    if (result != 0)
        return result;
    ctx.clock.Wait(kInquiryRetryWaitMs);
    // The second send reuses the same block and passes the whole 44-byte buffer.
    return SendScsiCommand(ctx, target, block, true, data, kShortTimeoutSeconds);
}

int ReadWatchStatus(Context& ctx, int handle, std::uint32_t challenge,
                    std::array<std::uint8_t, kStatusBufferBytes>& reply) {
    reply.fill(0);
    CommandBlock block = VendorBlock(WatchCommand::ReadStatus);
    PutLittleEndian32(block, kChallengeByte, challenge);
    // The tick count is taken when the block is built, just before it is sent.
    PutLittleEndian32(block, kTickCountByte, ctx.clock.TickCount());
    return SendScsiCommand(ctx, CommandTarget::Handle(handle), block, true,
                           std::span(reply.data(), kStatusReplyBytes), kShortTimeoutSeconds);
}

int WriteWatchSettings(Context& ctx, int handle,
                       std::span<const std::uint8_t, kSettingsRecordBytes> record) {
    // SendScsiCommand takes a span of mutable bytes, which a span of const bytes cannot convert
    // to, so the record is copied first.
    std::array<std::uint8_t, kSettingsRecordBytes> copy{};
    std::copy(record.begin(), record.end(), copy.begin());
    return SendScsiCommand(ctx, CommandTarget::Handle(handle),
                           VendorBlock(WatchCommand::WriteSettings), false, copy,
                           kShortTimeoutSeconds);
}

int ReadDataBlock(Context& ctx, int handle, int blockNumber,
                  std::array<std::uint8_t, kDataBlockBytes>& data) {
    data.fill(0);
    CommandBlock block = VendorBlock(WatchCommand::ReadDataBlock);
    // Only the low byte of the number is sent; 300 would go out as 44.
    block[kBlockNumberByte] = static_cast<std::uint8_t>(blockNumber);
    return SendScsiCommand(ctx, CommandTarget::Handle(handle), block, true, data,
                           kShortTimeoutSeconds);
}

int EndDataRead(Context& ctx, int handle) {
    return SendScsiCommand(ctx, CommandTarget::Handle(handle),
                           VendorBlock(WatchCommand::EndDataRead), false, {}, kShortTimeoutSeconds);
}

int ReadNextBlock(Context& ctx, int handle, std::span<std::uint8_t> data) {
    // The buffer is cleared before the size check, so even a buffer refused with EINVAL comes back
    // zeroed.
    std::fill(data.begin(), data.end(), std::uint8_t{0});
    if (data.size() < kDataBlockBytes)
        return EINVAL; // the device would write past the caller's buffer
    // Exactly 512 bytes are asked for, however large the buffer, with the longer stream timeout.
    return SendScsiCommand(ctx, CommandTarget::Handle(handle),
                           VendorBlock(WatchCommand::ReadNextBlock), true,
                           data.first(kDataBlockBytes), kStreamTimeoutSeconds);
}

int ReadDayTotals(Context& ctx, int handle, std::span<std::uint8_t> data) {
    if (data.size() < kDayTotalsBytes)
        return EINVAL;
    return SendScsiCommand(ctx, CommandTarget::Handle(handle),
                           VendorBlock(WatchCommand::ReadDayTotals), true,
                           data.first(kDayTotalsBytes), kStreamTimeoutSeconds);
}

int ClearWatchData(Context& ctx, const CommandTarget& target) {
    return SendScsiCommand(ctx, target, VendorBlock(WatchCommand::ClearData), false, {},
                           kShortTimeoutSeconds);
}

int UnlockWatchVolume(Context& ctx, int handle) {
    int result = 0;
    for (int attempt = 0; attempt < kUnlockAttempts; ++attempt) {
        // Unlock goes straight to the transport, not through SendScsiCommand, so its refusals are
        // never reported to the user.
        result = ctx.scsi.Unlock(handle);
        if (result == 0)
            return 0;
        ctx.clock.Wait(kUnlockRetryWaitMs);
    }
    return result;
}
