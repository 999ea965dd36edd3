/*
 * Prepares the watch found by the scan for the factory. A command-channel watch gets the factory
 * settings record; a disk watch gets the clock file, an optional folder copy and a flush of its
 * disk. Either way the device is closed afterwards through CloseFactoryDevice, which clears the
 * handle and device path but leaves the drive letter and model code in ctx.watch.
 */
#include "watch/FactorySetup.h"

#include "app/Context.h"
#include "platform/DiskControl.h"
#include "platform/Drives.h"
#include "platform/ScsiTransport.h"
#include "watch/FolderCopy.h"
#include "watch/WatchFiles.h"

namespace {

FactorySetupResult SetUpDiskWatch(Context& ctx, const std::filesystem::path& copyFolder) {
    std::filesystem::path root = ctx.drives.RootOf(ctx.watch.DriveLetter);
    if (root.empty())
        return {false, "The watch has no disk to write its settings to."};
    // The settings file has no failure of its own: the watch keeps its old settings then.
    WriteFactoryClockFile(ctx, ctx.watch.DriveLetter);
    // With no folder to copy, the result stays a success unless the flush below fails.
    FactorySetupResult result{true, {}};
    if (!copyFolder.empty()) {
        FolderCopyResult copy = CopyFolderTree(copyFolder, root);
        result = {copy.Success, copy.Failure};
    }
    // "Remove Disk" must not lose what the write cache still holds.
    if (!FlushFileSystem(root) && result.Success)
        result = {false, "The watch's disk could not be flushed: what was written may be lost "
                         "when it is pulled out."};
    return result;
}

} // namespace

bool FactoryWatchReady(const Context& ctx) {
    return ctx.watch.Device >= 0 && ctx.watch.DriveLetter != 0;
}

FactorySetupResult SetUpFactoryWatch(Context& ctx, FactoryStage stage,
                                     const std::filesystem::path& copyFolder) {
    FactorySetupResult result;
    // SendFactorySettings reports only true or false, so a failure on this path leaves Failure
    // empty.
    if (ctx.watch.UsesCommands)
        result.Success = SendFactorySettings(ctx, stage);
    else
        result = SetUpDiskWatch(ctx, copyFolder);
    // Runs whatever the outcome, so a failed setup also releases the device.
    CloseFactoryDevice(ctx);
    return result;
}

void CloseFactoryDevice(Context& ctx) {
    if (ctx.watch.Device >= 0)
        ctx.scsi.Close(ctx.watch.Device);
    ctx.watch.Device = -1;
    ctx.watch.DevicePath.clear();
}
