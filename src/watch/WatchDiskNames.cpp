#include "watch/WatchDiskNames.h"

#include <string>

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::filesystem::path PathOnWatchDisk(const std::filesystem::path& root, std::string_view name) {
    std::filesystem::path exact = root / std::string(name);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error)))
        return exact;
    // On a case-sensitive folder standing for a disk several names may match; take the
    // smallest so the choice does not depend on the listing order.
    std::filesystem::path found;
    for (std::filesystem::directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (SameNameIgnoringCase(entry, name) && (found.empty() || it->path() < found))
            found = it->path();
    }
    return found.empty() ? exact : found;
}
