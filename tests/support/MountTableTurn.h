#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Tests that mount something change the machine's mount table, which the drive-list tests
// watch for changes: they take turns, also when ctest runs tests in parallel processes. Held
// from construction to destruction; a lock file that cannot be opened lets the test run.
class MountTableTurn {
public:
    MountTableTurn()
        : fd_(::open("/tmp/walkabout-tests-mount-table.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~MountTableTurn() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    MountTableTurn(const MountTableTurn&) = delete;
    MountTableTurn& operator=(const MountTableTurn&) = delete;

private:
    int fd_;
};
