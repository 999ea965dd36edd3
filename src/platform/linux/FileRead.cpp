/*
 * Reads a regular file whole, up to a byte limit, and classifies what stands at a path. Results
 * come back as a FileRead status with errno kept, which ErrorOf maps to a FileError.
 */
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
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; O_NOCTTY keeps a terminal
    // device from becoming the controlling terminal.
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
    // A FIFO or device that opened anyway is refused here, before any read.
    if (!S_ISREG(st.st_mode))
        return Failure(FileRead::Status::NotRegular);
    FileRead read;
    read.SizeBytes = static_cast<std::uint64_t>(st.st_size);
    read.ModifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    // A file over the limit is refused up front unless the caller asked for just its first
    // LimitBytes bytes.
    if (read.SizeBytes > rules.LimitBytes && !rules.CutAtLimit) {
        read.Result = FileRead::Status::TooLarge;
        return read;
    }
    // The size may change while the file is read: the limit, not the size, bounds the read.
    // Room for the size found and one byte more, grown as needed, so that a small file under a
    // large limit costs no more than its own size.
    read.Bytes.resize(std::min<std::uint64_t>(rules.LimitBytes, read.SizeBytes + 1));
    std::size_t got = 0;
    for (;;) {
        // Example: a 100-byte file under a 1 MiB limit gets 101 bytes of room, and the reads
        // return 100 and then 0. Had the file grown, the buffer would double to 202, never past
        // the limit, and the loop would stop once the limit is filled.
        if (got == read.Bytes.size()) {
            if (got == rules.LimitBytes)
                break;
            read.Bytes.resize(std::min(rules.LimitBytes, 2 * got));
        }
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
    // A read that filled the limit exactly may be a file of exactly that size or a larger one; one
    // more byte decides, and any byte found makes it TooLarge.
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
    // A failure with no errno recorded is reported as EIO, so the error is never 0.
    return {read.Error ? read.Error : EIO, path};
}
