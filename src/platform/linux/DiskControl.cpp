#include "platform/DiskControl.h"
#include "platform/DurableFile.h"

#include <cstdint>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Closes the descriptor however the function leaves.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

} // namespace

bool SetHiddenAttribute(const std::filesystem::path& file) {
    Descriptor d(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (d.fd < 0)
        return false;
    struct statfs fs {};
    if (::fstatfs(d.fd, &fs) != 0)
        return false;
    if (fs.f_type != MSDOS_SUPER_MAGIC)
        return true; // only FAT keeps a hidden attribute
    std::uint32_t attributes = 0;
    if (::ioctl(d.fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) != 0)
        return false;
    if (attributes & ATTR_HIDDEN)
        return true;
    attributes |= ATTR_HIDDEN;
    return ::ioctl(d.fd, FAT_IOCTL_SET_ATTRIBUTES, &attributes) == 0;
}

bool FlushFileSystem(const std::filesystem::path& path) {
    return !durable::FlushDisk(path).Failed();
}
