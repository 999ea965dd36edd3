/*
 * Merges mount-table changes and udev block events behind one epoll descriptor. The constructor
 * registers the timer and whichever monitors could be set up. Collect drains each source, stamps
 * the first and the latest change, and decides between Quiet, Settling and Due. While settling it
 * arms the one-shot timer for the rest of the wait, so the epoll descriptor wakes the caller
 * again. After Due both stamps are cleared and the timer is disarmed, so the next change starts a
 * new merge.
 */
#include "platform/linux/DeviceChangeMonitor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <libmount/libmount.h>
#include <libudev.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

DeviceChangeMonitor::DeviceChangeMonitor() {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    // Non-blocking, so DrainTimer's read loop ends once no expiration is left.
    timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    Watch(timer_);

    mounts_ = mnt_new_monitor();
    // The monitor's descriptor is watched only when the kernel monitor could be enabled; otherwise
    // mounts_ stays null, which DrainMountChanges reads as no change.
    if (mounts_ && mnt_monitor_enable_kernel(mounts_, 1) == 0) {
        Watch(mnt_monitor_get_fd(mounts_));
    } else if (mounts_) {
        mnt_unref_monitor(mounts_);
        mounts_ = nullptr;
    }

    // The "udev" source carries events after udev's rules have run, so the device node exists
    // by the time the drives are rescanned.
    udev_ = udev_new();
    if (udev_)
        blocks_ = udev_monitor_new_from_netlink(udev_, "udev");
    // Only block devices pass the filter; any failed step drops the monitor, leaving mount changes
    // alone to wake the loop.
    if (blocks_ &&
        udev_monitor_filter_add_match_subsystem_devtype(blocks_, "block", nullptr) == 0 &&
        udev_monitor_enable_receiving(blocks_) == 0) {
        Watch(udev_monitor_get_fd(blocks_));
    } else if (blocks_) {
        udev_monitor_unref(blocks_);
        blocks_ = nullptr;
    }
}

DeviceChangeMonitor::~DeviceChangeMonitor() {
    if (blocks_)
        udev_monitor_unref(blocks_);
    if (udev_)
        udev_unref(udev_);
    if (mounts_)
        mnt_unref_monitor(mounts_);
    if (timer_ >= 0)
        close(timer_);
    if (epoll_ >= 0)
        close(epoll_);
}

void DeviceChangeMonitor::Watch(int fd) {
    if (epoll_ < 0 || fd < 0)
        return;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    // A failed add is not reported: that source then never wakes the epoll descriptor.
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
}

bool DeviceChangeMonitor::DrainMountChanges() {
    if (!mounts_)
        return false;
    bool changed = false;
    const char* file = nullptr;
    int type = 0;
    // Reads until nothing is left, so the level-triggered descriptor stops reporting readable;
    // which file changed is not used.
    while (mnt_monitor_next_change(mounts_, &file, &type) == 0)
        changed = true;
    return changed;
}

bool DeviceChangeMonitor::DrainBlockEvents() {
    if (!blocks_)
        return false;
    bool changed = false;
    // Every queued event is received and released; only add and remove count, so other actions
    // such as change do not start a merge.
    while (udev_device* device = udev_monitor_receive_device(blocks_)) {
        const char* action = udev_device_get_action(device);
        if (action && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0))
            changed = true;
        udev_device_unref(device);
    }
    return changed;
}

void DeviceChangeMonitor::DrainTimer() {
    std::uint64_t expirations = 0;
    // Reading empties the timer's readiness; the expiration count itself is not needed.
    if (timer_ >= 0)
        while (read(timer_, &expirations, sizeof expirations) == sizeof expirations) {
        }
}

void DeviceChangeMonitor::ArmTimer(Clock::duration delay) {
    if (timer_ < 0)
        return;
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
    itimerspec timeout{};
    // A zero value would disarm the timer instead of firing it at once.
    nanoseconds = std::max<decltype(nanoseconds)>(nanoseconds, 1);
    // Example: a delay of 150 ms gives 0 s and 150000000 ns.
    timeout.it_value.tv_sec = nanoseconds / 1'000'000'000;
    timeout.it_value.tv_nsec = nanoseconds % 1'000'000'000;
    timerfd_settime(timer_, 0, &timeout, nullptr);
}

DeviceChangeMonitor::State DeviceChangeMonitor::Collect() {
    DrainTimer();
    bool mountsChanged = DrainMountChanges();
    bool blocksChanged = DrainBlockEvents();
    Clock::time_point now = Clock::now();
    if (mountsChanged || blocksChanged) {
        // Only the first change of a stream sets firstChange_, which caps how long the merge can
        // last.
        if (!firstChange_)
            firstChange_ = now;
        lastChange_ = now;
    }
    if (!firstChange_)
        return State::Quiet;

    // Due at the earlier of 200 ms after the latest change and 1000 ms after the first. Changes at
    // 0, 150 and 300 ms give min(500, 1000) = 500 ms. A change every 150 ms from 0 gives min(1100,
    // 1000) = 1000 ms.
    Clock::time_point due = std::min(*lastChange_ + MergeTime, *firstChange_ + LongestMerge);
    if (now < due) {
        // Each settling call arms the timer again, replacing any earlier setting.
        ArmTimer(due - now);
        return State::Settling;
    }
    firstChange_.reset();
    lastChange_.reset();
    // A zeroed itimerspec disarms the timer, so it cannot fire after the notification.
    itimerspec off{};
    if (timer_ >= 0)
        timerfd_settime(timer_, 0, &off, nullptr);
    return State::Due;
}
