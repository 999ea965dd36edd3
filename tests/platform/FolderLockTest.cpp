/*
 * Checks that the folder lock shuts out other processes. While this process holds the lock, a
 * forked child gets Busy; after Release the child gets Taken. A missing folder gives Failed and
 * leaves ENOENT in Error.
 */
#include "platform/FolderLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a second process gets when it asks for the lock without waiting.
FolderLock::Outcome TakeInChild(const std::filesystem::path& folder) {
    pid_t child = ::fork();
    // The child reports its outcome as its exit status, which keeps only the low eight bits. It
    // leaves through _exit so that the test state copied by fork runs no cleanup.
    if (child == 0) {
        FolderLock lock;
        ::_exit(static_cast<int>(lock.Take(folder, false)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<FolderLock::Outcome>(WEXITSTATUS(status));
}

TEST(FolderLockTest, OneProcessAtATimeHoldsTheFolder) {
    TempFolder dir;
    FolderLock lock;
    ASSERT_EQ(lock.Take(dir.Path(), false), FolderLock::Outcome::Taken);
    EXPECT_EQ(TakeInChild(dir.Path()), FolderLock::Outcome::Busy);
    lock.Release();
    EXPECT_EQ(TakeInChild(dir.Path()), FolderLock::Outcome::Taken);
}

TEST(FolderLockTest, MissingFolderSaysWhy) {
    TempFolder dir;
    FolderLock lock;
    EXPECT_EQ(lock.Take(dir / "none", true), FolderLock::Outcome::Failed);
    EXPECT_EQ(lock.Error(), ENOENT);
}

} // namespace
