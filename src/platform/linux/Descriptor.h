#pragma once

#include <unistd.h>

// A file descriptor closed however the function that opened it leaves.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Hands the descriptor over (to be closed by the caller, who wants close's result).
    int Release() {
        const int released = fd;
        fd = -1;
        return released;
    }
    int fd;
};
