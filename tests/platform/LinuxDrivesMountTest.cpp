// Real mounts of loop devices seen by the real drive list (mount table, udev, monitors). Runs
// only where the machine lets it: as root, with loop devices, mkfs and mount available.
#include "platform/linux/LinuxDrives.h"
#include "support/MountTableTurn.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Deadline = std::chrono::steady_clock::time_point;

// Wraps a path in single quotes so that folders with spaces reach the shell as one word.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs a shell command; its output, or nullopt when it failed.
std::optional<std::string> Run(const std::string& command) {
    // Error output is discarded. A command that cannot start, or that exits non-zero, gives
    // nullopt, so callers treat both cases alike.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (pclose(pipe) != 0)
        return std::nullopt;
    // Trailing newlines are cut so that the device path losetup prints can be used directly.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// A small ext2 image on a loop device, mounted into a folder; undone whatever happens.
class LoopVolume {
public:
    // A failed step only records a problem and returns, leaving the device empty, so the tests can
    // skip instead of failing.
    LoopVolume(const TempFolder& dir, const std::string& name) {
        std::filesystem::path image = dir / (name + ".img");
        mountPoint_ = dir / name;
        std::filesystem::create_directory(mountPoint_);
        WriteBytes(image, "");
        // 4 << 20 is 4 194 304 bytes, a 4 MiB image. -F lets mkfs.ext2 work on a plain file.
        std::filesystem::resize_file(image, 4 << 20);
        if (!Run("mkfs.ext2 -q -F " + Quoted(image))) {
            problem_ = "mkfs.ext2 failed or is missing";
            return;
        }
        // -f picks the first free loop device and --show prints its path.
        auto device = Run("losetup -f --show " + Quoted(image));
        if (!device || device->empty()) {
            problem_ = "no free loop device";
            return;
        }
        device_ = *device;
    }
    // Unmounts before detaching, because a mounted loop device cannot be freed. This runs whenever
    // the volume goes out of scope, including after a skip or a failed assertion.
    ~LoopVolume() {
        Unmount();
        if (!device_.empty())
            Run("losetup -d " + device_);
    }

    const std::string& Problem() const { return problem_; }
    const std::string& Device() const { return device_; }
    const std::filesystem::path& MountPoint() const { return mountPoint_; }

    bool Mount() {
        mounted_ = Run("mount " + device_ + " " + Quoted(mountPoint_)).has_value();
        if (!mounted_)
            problem_ = "mount is not allowed here";
        return mounted_;
    }
    // mounted_ is cleared only when umount succeeds, so the destructor tries again after a failed
    // unmount.
    void Unmount() {
        if (mounted_ && Run("umount " + Quoted(mountPoint_)))
            mounted_ = false;
    }

private:
    std::filesystem::path mountPoint_;
    std::string device_;
    std::string problem_;
    bool mounted_ = false;
};

// Counting loop devices as removable lets loop-backed volumes receive letters; unnamed loop mounts
// otherwise get none.
LinuxDrives::Options LoopsAreRemovable() {
    LinuxDrives::Options options;
    options.LoopDevicesAreRemovable = true;
    return options;
}

// Collects notifications until `done` holds for one of them or the deadline passes; waits on
// the change descriptor when `useDescriptor`, else polls like a caller without a loop would.
template <typename Done>
bool WaitForChange(LinuxDrives& drives, bool useDescriptor, Done done,
                   std::vector<DriveChange>* seen = nullptr) {
    // The wait lasts five seconds in all. Each round waits at most 100 ms on the descriptor, or
    // sleeps 50 ms.
    Deadline deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        // Read again each round because it may be negative; a negative descriptor falls back to
        // sleeping.
        int fd = drives.ChangeDescriptor();
        if (useDescriptor && fd >= 0) {
            pollfd waiting{fd, POLLIN, 0};
            if (poll(&waiting, 1, 100) <= 0)
                continue; // only a readable descriptor says there is something to take
        } else {
            std::this_thread::sleep_for(50ms);
        }
        for (const DriveChange& change : drives.TakeChanges()) {
            if (seen)
                seen->push_back(change);
            if (done(change))
                return true;
        }
    }
    return false;
}

// Searches D to Z, the letters that mounted volumes receive, and returns 0 when no letter has that
// root.
char LetterAt(LinuxDrives& drives, const std::filesystem::path& root) {
    DriveMask mask = drives.LogicalDrives();
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        if ((mask & LetterBit(letter)) && drives.RootOf(letter) == root)
            return letter;
    return 0;
}

void SkipUnlessMountsAllowed(LoopVolume& first, LoopVolume* second = nullptr) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting needs root";
    if (!first.Problem().empty())
        GTEST_SKIP() << first.Problem();
    if (second && !second->Problem().empty())
        GTEST_SKIP() << second->Problem();
}

TEST(LinuxDrivesMountTest, MountsAndUnmountsArriveAsOneNotificationEach) {
    MountTableTurn turn;
    TempFolder dir;
    LoopVolume first(dir, "first"), second(dir, "second");
    SkipUnlessMountsAllowed(first, &second);
    LinuxDrives drives(LoopsAreRemovable());
    ASSERT_GE(drives.ChangeDescriptor(), 0);

    if (!first.Mount() || !second.Mount())
        GTEST_SKIP() << "mount is not allowed here";
    std::vector<DriveChange> seen;
    char firstLetter = 0, secondLetter = 0;
    ASSERT_TRUE(WaitForChange(
        drives, true,
        [&](const DriveChange& change) {
            // Letters are looked up again on every notification, because they are known only once
            // the drive list has seen the mount.
            firstLetter = LetterAt(drives, first.MountPoint());
            secondLetter = LetterAt(drives, second.MountPoint());
            return (change.Arrived & LetterBit(firstLetter)) != 0;
        },
        &seen))
        << "no arrival within 5 s";
    EXPECT_NE(secondLetter, 0);
    // The last notification collected must already carry the second volume's arrival, which shows
    // both mounts were reported together.
    EXPECT_TRUE(seen.back().Arrived & LetterBit(secondLetter))
        << "mounted right after each other: one notification";
    EXPECT_EQ(drives.TypeOf(firstLetter), DriveType::Removable);
    EXPECT_EQ(drives.DeviceOf(firstLetter), first.Device());
    auto disks = drives.DiskDevicePaths();
    EXPECT_NE(std::find(disks.begin(), disks.end(), first.Device()), disks.end());
    // While the volume is mounted, its loop device has a root folder.
    EXPECT_FALSE(drives.HasNoRootFolder(first.Device()));
    pollfd after{drives.ChangeDescriptor(), POLLIN, 0};
    // A zero timeout returns at once, and 0 means nothing is readable.
    EXPECT_EQ(poll(&after, 1, 0), 0) << "the descriptor stays quiet once the change is taken";

    first.Unmount();
    ASSERT_TRUE(WaitForChange(drives, true, [&](const DriveChange& change) {
        return (change.Removed & LetterBit(firstLetter)) != 0;
    })) << "no removal within 5 s";
    EXPECT_EQ(LetterAt(drives, second.MountPoint()), secondLetter) << "the other keeps its letter";
    // Unmounted but still attached as a loop device, the disk now reports no root folder.
    EXPECT_TRUE(drives.HasNoRootFolder(first.Device())) << "attached, nothing of it mounted";
}

TEST(LinuxDrivesMountTest, ACallerThatOnlyPollsSeesArrivalAndRemoval) {
    MountTableTurn turn;
    TempFolder dir;
    LoopVolume volume(dir, "volume");
    SkipUnlessMountsAllowed(volume);
    LinuxDrives drives(LoopsAreRemovable());

    if (!volume.Mount())
        GTEST_SKIP() << volume.Problem();
    char letter = 0;
    // Passing false makes WaitForChange sleep and call TakeChanges instead of waiting on the
    // descriptor.
    ASSERT_TRUE(WaitForChange(drives, false, [&](const DriveChange& change) {
        letter = LetterAt(drives, volume.MountPoint());
        return (change.Arrived & LetterBit(letter)) != 0;
    }));
    volume.Unmount();
    ASSERT_TRUE(WaitForChange(drives, false, [&](const DriveChange& change) {
        return (change.Removed & LetterBit(letter)) != 0;
    }));
}

} // namespace
