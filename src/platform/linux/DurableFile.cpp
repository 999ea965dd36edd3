#include "platform/DurableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t ModeFor(const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

DurableWrite::~DurableWrite() {
    Abandon();
}

bool DurableWrite::Stage(const std::filesystem::path& target, std::string_view bytes) {
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, ModeFor(target)) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(pattern.c_str());
        return false;
    }
    staged_.push_back({pattern, target});
    return true;
}

bool DurableWrite::Commit() {
    std::set<std::filesystem::path> folders;
    bool ok = true;
    for (const Staged& s : staged_) {
        if (ok && ::rename(s.Temporary.c_str(), s.Target.c_str()) == 0) {
            folders.insert(s.Target.parent_path());
        } else {
            ok = false;
            ::unlink(s.Temporary.c_str());
        }
    }
    staged_.clear();
    for (const auto& folder : folders)
        SyncFolder(folder);
    return ok;
}

void DurableWrite::Abandon() {
    for (const Staged& s : staged_)
        ::unlink(s.Temporary.c_str());
    staged_.clear();
}

bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes) {
    DurableWrite write;
    return write.Stage(target, bytes) && write.Commit();
}
