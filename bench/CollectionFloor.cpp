/*
 * Wraps the plain POSIX calls the floor collection is built from: reading a file, creating a new
 * one, writing a temporary beside a target and flushing it, renaming, unlinking, and flushing a
 * folder or a whole file system. Each failure throws std::runtime_error with the call's name, the
 * path and the errno text, so RunFloorCollection stops at the first step that fails. WriteFlushed
 * only stages bytes: the caller must rename the returned path onto its target for them to take its
 * place.
 */
#include "CollectionFloor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace floor_io {
namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
    throw std::runtime_error(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

// write may take fewer bytes than asked, so the loop advances by what was written until the whole
// string is out.
void WriteAll(int fd, const std::string& bytes, const std::filesystem::path& path) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0)
            Fail("write", path);
        at += static_cast<std::size_t>(n);
    }
}

} // namespace

std::string Read(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        Fail("open", path);
    struct stat st {};
    ::fstat(fd, &st);
    // The buffer is sized from fstat; a zero read ends the loop early, and the resize keeps only
    // the bytes actually read.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            break;
        at += static_cast<std::size_t>(n);
    }
    bytes.resize(at);
    ::close(fd);
    return bytes;
}

void WriteNew(const std::filesystem::path& path, const std::string& bytes) {
    // O_EXCL makes creation fail if the file already exists, so an existing backup such as one
    // ending in -001 throws instead of being overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("create", path);
    WriteAll(fd, bytes, path);
    ::close(fd);
}

std::filesystem::path WriteFlushed(const std::filesystem::path& target, const std::string& bytes) {
    // The temporary sits in the target's own folder, so the later rename stays on one file system;
    // mkostemp replaces the six X in place, which is why the name is a mutable string.
    std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        Fail("create", name);
    WriteAll(fd, bytes, name);
    if (::fsync(fd) != 0)
        Fail("fsync", name);
    ::close(fd);
    return name;
}

void FlushFolder(const std::filesystem::path& folder) {
    // An fsync on the folder itself makes the entries just created or renamed in it durable, not
    // only the files' contents.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        Fail("fsync", folder);
    ::close(fd);
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        Fail("rename", from);
}

void Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0)
        Fail("unlink", path);
}

void FlushDisk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // syncfs flushes every pending write of the file system that holds the path, here the watch's
    // whole disk.
    if (fd < 0 || ::syncfs(fd) != 0)
        Fail("syncfs", path);
    ::close(fd);
}

} // namespace floor_io
