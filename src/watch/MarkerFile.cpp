/*
 * Looks for and creates USBWATCH.DAT, the hidden marker in a watch disk's root. EnsureMarkerFile
 * finds the drive's root, asks MarkerAt what already stands under the name, and only when nothing
 * does writes 80 bytes through WriteMarkerFile. WriteMarkerFile writes the file durably and then
 * hides it.
 */
#include "watch/MarkerFile.h"

#include "app/Context.h"
#include "platform/DiskControl.h"
#include "platform/Drives.h"
#include "platform/DurableFile.h"
#include "watch/WatchDiskNames.h"
#include "watch/WatchFiles.h"

#include <string>

MarkerState MarkerAt(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status looks at a link itself rather than its target, so a dangling link counts as
    // present.
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
    if (type == std::filesystem::file_type::not_found)
        return MarkerState::Missing;
    if (ec || type == std::filesystem::file_type::directory)
        return MarkerState::Unusable;
    return MarkerState::Present;
}

bool WriteMarkerFile(const std::filesystem::path& root, std::string_view bytes) {
    std::filesystem::path path = PathOnWatchDisk(root, kMarkerFileName);
    // Hiding is skipped when the write failed, and a failed hiding also gives false.
    return WriteFileDurably(path, bytes) && SetHiddenAttribute(path);
}

bool EnsureMarkerFile(Context& ctx, char letter) {
    if (letter == 0)
        return false;
    std::filesystem::path root = ctx.drives.RootOf(letter);
    if (root.empty())
        return false;
    std::filesystem::path path = PathOnWatchDisk(root, kMarkerFileName);
    // A folder under the name cannot be replaced by the marker, and is left as it is.
    switch (MarkerAt(path)) {
    case MarkerState::Present:
        return true;
    case MarkerState::Unusable:
        return false;
    case MarkerState::Missing:
        break;
    }
    // Its own path text, then zeros to the full length.
    std::string content = path.string().substr(0, kMarkerFileBytes);
    content.resize(kMarkerFileBytes, '\0');
    return WriteMarkerFile(root, content);
}
