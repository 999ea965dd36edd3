#pragma once

#include <filesystem>

// An exclusive lock on a folder that one process at a time holds (an advisory lock on the
// folder itself, so nothing is created for it): the window and a command-line run started by
// cron never work on one working folder at once. Released when the object goes away or the
// process ends, however it ends.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    enum class Outcome { Taken, Busy, Failed };
    // Busy: another process holds it (only when not waiting). Failed: Error() says why.
    Outcome Take(const std::filesystem::path& folder, bool wait);
    void Release();
    bool Held() const { return fd_ >= 0; }
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};
