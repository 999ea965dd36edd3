/*
 * Finds the watch among the removable drives and the disk devices, and keeps ctx.watch in step as
 * drives come and go. A probe sends INQUIRY and looks for a "Watch" signature; on a match it opens
 * the device and keeps its handle in ctx.watch.Device until the next release. A drive without a
 * signature still counts as a watch when its root holds day files or a present marker file.
 * ScanForWatch tries the letters D to Z first, then the device paths, where a find sets
 * DriveLetter to '*'. The change handlers clear the state of a pulled watch, probe arrivals, and
 * then always rescan.
 */
#include "watch/Discovery.h"

#include "app/Context.h"
#include "app/KeptSettings.h"
#include "app/SettingKeys.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "watch/CommandChannel.h"
#include "watch/MarkerFile.h"
#include "watch/WatchFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// Message id passed to GetMsg for the disk label shown when no watch is found.
constexpr int kNoWatchMessage = 77;
// Longer device paths are skipped without a probe.
constexpr std::size_t kLongestDevicePath = 1024;

bool EndsWithIgnoringCase(const std::string& name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// A file "<8 characters>.<ext>" on the watch's disk, whatever the letter case.
bool HasDayFile(const std::filesystem::path& root, std::string_view extension) {
    // An iteration error ends the scan with no match, so an unreadable root counts as holding no
    // such file.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        // Twelve characters means eight, a dot and a three-letter extension, as in "ABCDEFGH.txt".
        // If the entry's type cannot be read, is_directory returns false and the entry counts as a
        // file.
        if (name.size() == 12 && EndsWithIgnoringCase(name, extension) &&
            !it->is_directory(typeError))
            return true;
    }
    return false;
}

bool HasMarkerFile(const std::filesystem::path& root) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Both the name and the marker's own state must agree; a name match whose marker is not
        // Present does not count.
        if (name.size() == 12 && EndsWithIgnoringCase(name, kMarkerFileName) &&
            MarkerAt(it->path()) == MarkerState::Present)
            return true;
    }
    return false;
}

// Unlocks the volume before closing the kept handle; CloseDevice below skips the unlock and is
// used where the watch is already gone.
void ReleaseDevice(Context& ctx) {
    if (ctx.watch.Device >= 0) {
        UnlockWatchVolume(ctx, ctx.watch.Device);
        ctx.scsi.Close(ctx.watch.Device);
    }
    ctx.watch.Device = -1;
    ctx.watch.DevicePath.clear();
}

void CloseDevice(Context& ctx) {
    if (ctx.watch.Device >= 0)
        ctx.scsi.Close(ctx.watch.Device);
    ctx.watch.Device = -1;
    ctx.watch.DevicePath.clear();
}

void Status(Context& ctx, const char16_t* format, char letter) {
    ctx.host.SetStatus(FormatText(format, {Arg(letter)}));
}

void Notify(Context& ctx, PageMessage message) {
    // Factory mode updates pages only through HandleDriveChange's own event, so page notices from
    // here are dropped.
    if (!ctx.factoryMode)
        ctx.host.NotifyPages(message);
}

} // namespace

std::optional<WatchSignature> FindSignature(std::span<const std::uint8_t> data) {
    static constexpr std::string_view kWatch = "Watch";
    // The search stops at the first zero byte, so the signature must lie inside the text that
    // begins at kSearchFrom. The first match is taken.
    for (std::size_t p = signature::kSearchFrom; p < data.size() && data[p] != 0; ++p) {
        if (p + kWatch.size() > data.size() ||
            !std::equal(kWatch.begin(), kWatch.end(), data.begin() + static_cast<long>(p)))
            continue;
        auto at = [&](std::size_t offset) -> char {
            // Offsets past the end read as 0, so a signature near the end of the data yields empty
            // fields instead of reading out of bounds.
            return p + offset < data.size() ? static_cast<char>(data[p + offset]) : 0;
        };
        WatchSignature found;
        // The model code is up to three characters and ends early at a zero byte.
        for (std::size_t k = 0; k < 3 && at(signature::kModel + k) != 0; ++k)
            found.ModelCode += at(signature::kModel + k);
        found.SuffixByLetter = at(signature::kSuffixByLetter);
        found.SuffixByPath = at(signature::kSuffixByPath);
        found.Revision = at(signature::kRevision);
        found.UsesCommands = at(signature::kCommandsFlag) != 0;
        return found;
    }
    return std::nullopt;
}

bool ProbeDrive(Context& ctx, char letter) {
    WatchState& w = ctx.watch;
    w.ModelSuffix = 0;
    w.ModelCode.clear();
    // Only removable drives are probed; any other drive type is never a watch.
    if (ctx.drives.TypeOf(letter) != DriveType::Removable)
        return false;

    std::array<std::uint8_t, kInquiryBytes> inquiry{};
    // The result is not checked: InquireWatch zeroes the buffer first, so a failed inquiry leaves
    // no signature to find.
    InquireWatch(ctx, CommandTarget::Letter(letter), inquiry);
    if (auto found = FindSignature(inquiry)) {
        w.ModelCode = found->ModelCode;
        w.Present = true;
        w.ModelSuffix = found->SuffixByLetter;
        ctx.appSettings.DisplayMode = 1;
        w.UsesCommands = found->UsesCommands;
        // Any handle kept from an earlier watch is unlocked and closed before the new one replaces
        // it.
        ReleaseDevice(ctx);
        w.Device = OpenWatchVolume(ctx, letter);
        if (w.Device < 0) {
            w.Present = false;
            return false;
        }
        w.DevicePath = ctx.drives.DeviceOf(letter);
        Status(ctx, u" Lock Volumn %c:", letter);
        Status(ctx, u" Lock %c: Complete", letter);
        return true;
    }

    std::filesystem::path root = ctx.drives.RootOf(letter);
    if (root.empty())
        return false;
    // Day files with ".txt" are tested before ".PDO", so a disk holding both is read with display
    // mode 0; the mode found is kept as a setting.
    if (HasDayFile(root, ".txt")) {
        ctx.appSettings.DisplayMode = 0;
        KeepSetting(ctx, keys::DisplayMode, "0");
        return true;
    }
    if (HasDayFile(root, ".PDO")) {
        ctx.appSettings.DisplayMode = 1;
        KeepSetting(ctx, keys::DisplayMode, "1");
        return true;
    }
    // A disk known only by its marker file is a watch, but its display mode is left as it was.
    return HasMarkerFile(root);
}

bool ProbeDevicePath(Context& ctx, const std::string& devicePath) {
    WatchState& w = ctx.watch;
    w.ModelSuffix = 0;
    // Only devices the drive list reports as having no root folder are probed by path; those with
    // a root folder are left to ProbeDrive.
    if (!ctx.drives.HasNoRootFolder(devicePath))
        return false;
    std::array<std::uint8_t, kInquiryBytes> inquiry{};
    InquireWatch(ctx, CommandTarget::Path(devicePath), inquiry);
    auto found = FindSignature(inquiry);
    if (!found)
        return false;
    w.Present = true;
    w.ModelCode = found->ModelCode;
    w.ModelSuffix = found->SuffixByPath;
    w.Revision = found->Revision;
    // These three model codes use commands whatever their signature's flag says.
    w.UsesCommands =
        IsModel(w, "RT7") || IsModel(w, "K9D") || IsModel(w, "K9F") || found->UsesCommands;
    ctx.appSettings.DisplayMode = 1;
    ReleaseDevice(ctx);
    w.Device = OpenWatchDevice(ctx, devicePath);
    if (w.Device < 0) {
        w.ModelSuffix = 0;
        w.Present = false;
        return false;
    }
    w.DevicePath = devicePath;
    return true;
}

bool FindWatchByInterface(Context& ctx) {
    for (const std::string& path : ctx.drives.DiskDevicePaths()) {
        if (path.empty() || path.size() > kLongestDevicePath)
            continue;
        if (ProbeDevicePath(ctx, path)) {
            // '*' marks a watch reachable only through its device path, with no drive letter.
            ctx.watch.DriveLetter = '*';
            return true;
        }
    }
    return false;
}

void ScanForWatch(Context& ctx) {
    WatchState& w = ctx.watch;
    // Every scan starts from no watch, so a watch not found again counts as gone.
    w.DriveLetter = 0;
    w.Present = false;
    w.UsesCommands = false;
    ctx.commandRefusal.clear();
    DriveMask present = ctx.drives.LogicalDrives();
    // ANDing with the drives present forgets collections from letters that have been unplugged.
    ctx.collectedLetters &= present; // a letter gone has been pulled out
    // The loop stops at the first letter that probes as a watch, so a lower letter wins.
    for (char letter = 'D'; letter <= 'Z' && !w.DriveLetter; ++letter)
        if ((present & LetterBit(letter)) && ProbeDrive(ctx, letter))
            w.DriveLetter = letter;
    if (!w.DriveLetter)
        FindWatchByInterface(ctx);
    // A watch reachable only through its device that is no longer found has been pulled out.
    if (w.DriveLetter != '*' || w.DevicePath != ctx.collectedDevice)
        ctx.collectedDevice.clear();
    if (!w.DriveLetter)
        ctx.host.SetDiskLabel(GetMsg(ctx, kNoWatchMessage));
    else if (!ctx.factoryMode && ctx.collectFromWatch)
        ctx.collectFromWatch();
    // What the collection did not store with its steps, such as a display mode found anew.
    StoreKeptSettings(ctx);
}

void HandleVolumeRemoval(Context& ctx, DriveMask removed) {
    ctx.collectedLetters &= ~removed;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Only the removal of the current watch's letter resets its settings; other removed
        // letters just lose their collected bit above.
        if (!(removed & LetterBit(letter)) || letter != ctx.watch.DriveLetter)
            continue;
        Status(ctx, u" Remove Disk-%c:", letter);
        // Pumping messages lets each status line show before the slower steps that follow it.
        ctx.host.PumpMessages();
        ResetWatchSettings(ctx);
        ctx.host.SetDiskLabel(GetMsg(ctx, kNoWatchMessage));
        Status(ctx, u" Remove Disk-%c: done", letter);
        ctx.host.PumpMessages();
    }
    ctx.host.NotifyPages(PageMessage::Update);
}

void HandleVolumeArrival(Context& ctx, DriveMask arrived) {
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        if (!(arrived & LetterBit(letter)))
            continue;
        Status(ctx, u" New coming Disk-%c:", letter);
        ctx.host.PumpMessages();
        // Each arrived letter is probed in turn, so when several watches arrive at once the last
        // one found becomes the current watch.
        if (ProbeDrive(ctx, letter)) {
            ctx.watch.DriveLetter = letter;
            if (ctx.collectFromWatch)
                ctx.collectFromWatch();
        }
        StoreKeptSettings(ctx);
    }
    ctx.host.NotifyPages(PageMessage::Update);
}

void HandleDeviceChangeNotification(Context& ctx) {
    WatchState& w = ctx.watch;
    // A watch found by path cannot be seen leaving, so it is always closed and cleared here; the
    // rescan below finds it again if it is still plugged in.
    if (w.DriveLetter == '*') {
        CloseDevice(ctx);
        w.DriveLetter = 0;
        w.Present = false;
        w.ModelSuffix = 0;
        Notify(ctx, PageMessage::Update);
    } else if (w.DriveLetter && !(ctx.drives.LogicalDrives() & LetterBit(w.DriveLetter))) {
        ctx.collectedLetters &= ~LetterBit(w.DriveLetter);
        w.DriveLetter = 0;
        w.Present = false;
        w.ModelSuffix = 0;
        ctx.appSettings.ManualFineTune = 1;
        CloseDevice(ctx);
        Notify(ctx, PageMessage::Update);
    }
    // The rescan runs after every notification, whatever was cleared above.
    ScanForWatch(ctx);
    if (w.DriveLetter)
        Notify(ctx, PageMessage::Refresh);
}

void HandleDriveChange(Context& ctx, const DriveChange& change) {
    // Factory mode skips the removal and arrival steps, so their status lines, resets and
    // collections never run there.
    if (!ctx.factoryMode) {
        if (change.Removed)
            HandleVolumeRemoval(ctx, change.Removed);
        if (change.Arrived)
            HandleVolumeArrival(ctx, change.Arrived);
    }
    HandleDeviceChangeNotification(ctx);
    // The factory callback runs after the rescan, so it sees the updated ctx.watch.
    if (ctx.factoryMode && ctx.factoryWatchEvent)
        ctx.factoryWatchEvent();
}
