#include "watch/MarkerFile.h"

#include "app/Context.h"
#include "platform/DiskControl.h"
#include "platform/Drives.h"
#include "platform/DurableFile.h"
#include "watch/WatchDiskNames.h"
#include "watch/WatchFiles.h"

#include <fstream>
#include <string>

bool WriteMarkerFile(const std::filesystem::path& root, std::string_view bytes) {
    std::filesystem::path path = PathOnWatchDisk(root, kMarkerFileName);
    return WriteFileDurably(path, bytes) && SetHiddenAttribute(path);
}

bool EnsureMarkerFile(Context& ctx, char letter) {
    if (letter == 0)
        return false;
    std::filesystem::path root = ctx.drives.RootOf(letter);
    if (root.empty())
        return false;
    std::filesystem::path path = PathOnWatchDisk(root, kMarkerFileName);
    if (std::ifstream(path, std::ios::binary))
        return true;
    // Its own path text, then zeros to the full length.
    std::string content = path.string().substr(0, kMarkerFileBytes);
    content.resize(kMarkerFileBytes, '\0');
    return WriteMarkerFile(root, content);
}
