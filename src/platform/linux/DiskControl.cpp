/*
 * Linux helpers for a volume or folder: setting FAT's hidden bit on a file, flushing the
 * filesystem behind a path through durable::FlushDisk, testing whether a folder takes new files by
 * creating and removing a probe, and naming the volume behind a folder so the name outlives its
 * mount point. None of them keep state between calls.
 */
#include "platform/DiskControl.h"
#include "platform/DurableFile.h"
#include "platform/linux/Descriptor.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <libudev.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {} // namespace

bool SetHiddenAttribute(const std::filesystem::path& file) {
    Descriptor d(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (d.fd < 0)
        return false;
    struct statfs fs {};
    if (::fstatfs(d.fd, &fs) != 0)
        return false;
    // Other filesystems have no hidden bit, so there is nothing to do and the call succeeds.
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

int CheckWritable(const std::filesystem::path& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0)
        return errno;
    if (fs.f_flag & ST_RDONLY)
        return EROFS;
    // One name, so that a probe a crash left behind is found and removed by the next one.
    const std::filesystem::path probe = folder / ".walkabout-probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // EEXIST means a probe left by a crash; it is removed and the create is retried once.
    if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0)
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0 ? 0 : errno;
}

std::string VolumeIdentity(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(root, ec);
    if (ec)
        path = root;
    struct stat self {
    }, parent{};
    // A mount point is the filesystem root or a folder whose parent lies on another device:
    // /media/stick qualifies, /media/stick/docs does not.
    const bool mountPoint =
        ::stat(path.c_str(), &self) == 0 &&
        (path == path.root_path() ||
         (::stat(path.parent_path().c_str(), &parent) == 0 && parent.st_dev != self.st_dev));
    if (mountPoint) {
        // The volume's own serial survives a new mount point or a new device name.
        std::string uuid;
        if (struct udev* udev = ::udev_new()) {
            if (struct udev_device* device =
                    ::udev_device_new_from_devnum(udev, 'b', self.st_dev)) {
                if (const char* value = ::udev_device_get_property_value(device, "ID_FS_UUID"))
                    uuid = value;
                ::udev_device_unref(device);
            }
            ::udev_unref(udev);
        }
        if (!uuid.empty())
            return "volume:" + uuid;
    }
    // Folders, and volumes without a udev UUID, are named by canonical path, or by the given path
    // if it cannot be resolved.
    return "folder:" + path.string();
}
