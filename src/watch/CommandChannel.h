#pragma once

#include "platform/ScsiTransport.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct Context;

// Where a command goes: a drive letter or a device path (each opened for the one command and
// closed after it), or the handle the current watch keeps open.
struct CommandTarget {
    enum class Kind { Letter, Path, Handle };
    Kind kind = Kind::Handle;
    char letter = 0;
    std::string path;
    int handle = -1;

    static CommandTarget Letter(char l) { return {Kind::Letter, l, {}, -1}; }
    static CommandTarget Path(std::string p) { return {Kind::Path, 0, std::move(p), -1}; }
    static CommandTarget Handle(int h) { return {Kind::Handle, 0, {}, h}; }
};

inline constexpr std::size_t kInquiryBytes = 44;
inline constexpr std::size_t kInquiryAllocation = 36;
inline constexpr std::size_t kStatusReplyBytes = 256;
inline constexpr std::size_t kStatusBufferBytes = 512;
inline constexpr std::size_t kSettingsRecordBytes = 256;
inline constexpr std::size_t kDataBlockBytes = 512;
inline constexpr std::size_t kDayTotalsBytes = 180;
inline constexpr std::uint8_t kVendorOpcode = 0xFE;
inline constexpr unsigned kShortTimeoutSeconds = 3;
inline constexpr unsigned kStreamTimeoutSeconds = 10;

// The vendor subcommands of opcode 0xFE (block byte 1).
enum class WatchCommand : std::uint8_t {
    ReadStatus = 0x00,
    WriteSettings = 0x01,
    ReadDataBlock = 0x02,
    EndDataRead = 0x03,
    ReadNextBlock = 0x04,
    ReadDayTotals = 0x05,
    ClearData = 0x06,
};

// Opens the volume of a drive, or a device path, for the current watch's commands; -1 when it
// cannot be opened (the status line then says why where the user can do something about it).
int OpenWatchVolume(Context& ctx, char letter);
int OpenWatchDevice(Context& ctx, const std::string& devicePath);

// Sends one command. The reading flag sets the direction only when the buffer is not empty.
// Result: 0 good, minus the SCSI status, -1 target cannot be opened, else an OS error code.
int SendScsiCommand(Context& ctx, const CommandTarget& target, const CommandBlock& block,
                    bool reading, std::span<std::uint8_t> buffer, unsigned timeoutSeconds);

// INQUIRY into `data` (cleared first). Through a device path: 36 bytes first, then, after
// 200 ms and only when that succeeded, 44 bytes.
int InquireWatch(Context& ctx, const CommandTarget& target,
                 std::array<std::uint8_t, kInquiryBytes>& data);
// The 256-byte status reply into a cleared 512-byte buffer; the challenge and the tick count
// travel in the block, least significant byte first.
int ReadWatchStatus(Context& ctx, int handle, std::uint32_t challenge,
                    std::array<std::uint8_t, kStatusBufferBytes>& reply);
int WriteWatchSettings(Context& ctx, int handle,
                       std::span<const std::uint8_t, kSettingsRecordBytes> record);
int ReadDataBlock(Context& ctx, int handle, int blockNumber,
                  std::array<std::uint8_t, kDataBlockBytes>& data);
int EndDataRead(Context& ctx, int handle);
// The next block of the record stream: `data` (at least 512 bytes) is cleared, 512 are read.
int ReadNextBlock(Context& ctx, int handle, std::span<std::uint8_t> data);
// 180 bytes of day totals into `data` (at least 180 bytes), which is not cleared first.
int ReadDayTotals(Context& ctx, int handle, std::span<std::uint8_t> data);
int ClearWatchData(Context& ctx, const CommandTarget& target);
// Up to three attempts, 200 ms apart; 0 or the last error.
int UnlockWatchVolume(Context& ctx, int handle);
