/*
 * Holds an exclusive flock on a folder's descriptor until Release, the destructor or the next
 * Take; error_ keeps the errno of the last failure.
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::~FolderLock() {
    Release();
}

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, bool wait) {
    Release();
    error_ = 0;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return Outcome::Failed;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        error_ = errno;
        ::close(fd);
        // Only a non-waiting Take can fail with EWOULDBLOCK, meaning another descriptor holds the
        // lock.
        return error_ == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Taken;
}

void FolderLock::Release() {
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor releases the lock
    fd_ = -1;
}
