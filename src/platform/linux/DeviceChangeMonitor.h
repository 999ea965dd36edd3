#pragma once

#include <chrono>
#include <optional>

struct libmnt_monitor;
struct udev;
struct udev_monitor;

// Watches the mount table (libmount's kernel monitor of /proc/self/mountinfo) and udev's
// add/remove events of block devices, and merges changes that follow each other closely into
// one notification: a notification is due once no change has come for MergeTime, or at the
// latest LongestMerge after the first change of a steady stream.
//
// Descriptor() is an epoll descriptor holding both monitors and a timer; it becomes readable
// when a change came or a merge time ran out, and Collect() empties it again. Either monitor
// may be missing (a container without udev): the other still works.
class DeviceChangeMonitor {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds MergeTime{200};
    static constexpr std::chrono::milliseconds LongestMerge{1000};

    enum class State {
        Quiet,    // nothing happened since the last notification
        Settling, // changes came; more may follow within the merge time
        Due,      // changes came and have settled: one notification
    };

    DeviceChangeMonitor();
    ~DeviceChangeMonitor();
    DeviceChangeMonitor(const DeviceChangeMonitor&) = delete;
    DeviceChangeMonitor& operator=(const DeviceChangeMonitor&) = delete;

    int Descriptor() const { return epoll_; }
    // Reads whatever the monitors hold and says where the merge stands; arms the timer while
    // settling, so the descriptor wakes the caller when the notification falls due.
    State Collect();

private:
    bool DrainMountChanges();
    bool DrainBlockEvents();
    void DrainTimer();
    void ArmTimer(Clock::duration delay);
    void Watch(int fd);

    int epoll_ = -1;
    int timer_ = -1;
    libmnt_monitor* mounts_ = nullptr;
    udev* udev_ = nullptr;
    udev_monitor* blocks_ = nullptr;
    std::optional<Clock::time_point> firstChange_;
    std::optional<Clock::time_point> lastChange_;
};
