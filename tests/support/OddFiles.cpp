/*
 * Builds the things a reader test puts where it expects a small regular file, plus the checks that
 * show whether the reader misbehaved. A HostFile is written first and given to MakeOddFile so a
 * link can lead to it. After the read, Unchanged and SomeFileHolds show whether the reader
 * followed that link or copied what it read. HangWatchdog bounds a read that might block.
 */
#include "support/OddFiles.h"

#include "support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

HostFile::HostFile(const fs::path& path) : Path(path) {
    WriteBytes(path, kContent);
    // permissions replaces the whole mode, so the file ends at exactly 0600 whatever the umask
    // gave it.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

bool HostFile::Unchanged() const {
    std::error_code ec;
    // symlink_status makes a link put in the file's place count as changed; errors land in ec and
    // fail the check instead of throwing.
    return fs::is_regular_file(fs::symlink_status(Path, ec)) && ReadBytes(Path) == kContent &&
           (fs::status(Path, ec).permissions() & fs::perms::all) ==
               (fs::perms::owner_read | fs::perms::owner_write);
}

void MakeOddFile(OddFile kind, const fs::path& path, const HostFile& host, std::size_t limitBytes,
                 std::string_view head, std::string_view tail) {
    switch (kind) {
    case OddFile::LinkToHostFile:
        fs::create_symlink(host.Path, path);
        break;
    case OddFile::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case OddFile::LinkToDevZero:
        fs::create_symlink("/dev/zero", path);
        break;
    case OddFile::Folder:
        fs::create_directory(path);
        break;
    // Example: head "AB", limitBytes 5 and an empty tail give "AB####", one byte over the limit; a
    // head longer than limitBytes is cut to it.
    case OddFile::OverTheLimit: {
        std::string bytes(head);
        bytes.resize(limitBytes, '#');
        bytes += tail.empty() ? std::string_view("#") : tail;
        WriteBytes(path, bytes);
        break;
    }
    }
}

std::string OddFileName(const testing::TestParamInfo<OddFile>& info) {
    switch (info.param) {
    case OddFile::LinkToHostFile:
        return "LinkToHostFile";
    case OddFile::Fifo:
        return "Fifo";
    case OddFile::LinkToDevZero:
        return "LinkToDevZero";
    case OddFile::Folder:
        return "Folder";
    case OddFile::OverTheLimit:
        return "OverTheLimit";
    }
    return "Unknown";
}

bool SomeFileHolds(const fs::path& folder, std::string_view text) {
    std::error_code ec;
    // Links are skipped, so a link to the host file is not taken for content copied into the
    // folder; an error from the walk stops it.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec) &&
            ReadBytes(it->path()).find(text) != std::string::npos)
            return true;
    return false;
}

// alarm raises SIGALRM after the given seconds, and its default action ends the process. A process
// has one alarm, so a second watchdog replaces the first and either destructor cancels it.
HangWatchdog::HangWatchdog(unsigned seconds) {
    ::alarm(seconds);
}

HangWatchdog::~HangWatchdog() {
    ::alarm(0);
}
