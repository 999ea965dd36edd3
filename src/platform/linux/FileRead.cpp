#include "platform/FileRead.h"
#include "platform/linux/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileRead Failure(FileRead::Status status, int error = 0) {
    FileRead read;
    read.Result = status;
    read.Error = error;
    return read;
}

} // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, const ReadRules& rules) {
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (!rules.FollowLinks)
        flags |= O_NOFOLLOW;
    Descriptor d(::open(path.c_str(), flags));
    if (d.fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Failure(FileRead::Status::Missing, error);
        // O_NOFOLLOW on a link, or a FIFO/device refused by the open itself.
        if (error == ELOOP || error == ENXIO || error == EISDIR)
            return Failure(FileRead::Status::NotRegular, error);
        return Failure(FileRead::Status::Failed, error);
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0)
        return Failure(FileRead::Status::Failed, errno);
    if (!S_ISREG(st.st_mode))
        return Failure(FileRead::Status::NotRegular);
    FileRead read;
    read.SizeBytes = static_cast<std::uint64_t>(st.st_size);
    read.ModifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    if (read.SizeBytes > rules.LimitBytes && !rules.CutAtLimit) {
        read.Result = FileRead::Status::TooLarge;
        return read;
    }
    // The size may change while the file is read: the limit, not the size, bounds the read. The
    // buffer starts at the size seen (a byte more, to notice growth) rather than at the limit,
    // which may be far larger than the file.
    read.Bytes.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(read.SizeBytes + 1, rules.LimitBytes)));
    std::size_t got = 0;
    while (got < rules.LimitBytes) {
        if (got == read.Bytes.size())
            read.Bytes.resize(std::min(rules.LimitBytes, got * 2));
        ssize_t n = ::read(d.fd, read.Bytes.data() + got, read.Bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failure(FileRead::Status::Failed, errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    read.Bytes.resize(got);
    if (got == rules.LimitBytes && !rules.CutAtLimit) {
        char extra = 0;
        ssize_t n;
        do
            n = ::read(d.fd, &extra, 1);
        while (n < 0 && errno == EINTR);
        if (n > 0) {
            read.Bytes.clear();
            read.Result = FileRead::Status::TooLarge;
            return read;
        }
    }
    read.Result = FileRead::Status::Read;
    return read;
}

PathKind KindOfPath(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Failed;
    if (S_ISLNK(st.st_mode))
        return PathKind::Link;
    return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

FileError ErrorOf(const FileRead& read, const std::filesystem::path& path) {
    switch (read.Result) {
    case FileRead::Status::Read:
        return {};
    case FileRead::Status::Missing:
        return {ENOENT, path};
    case FileRead::Status::NotRegular:
        return {kNotRegularFile, path};
    case FileRead::Status::TooLarge:
        return {EFBIG, path};
    case FileRead::Status::Failed:
        break;
    }
    return {read.Error ? read.Error : EIO, path};
}
