/*
 * Writes files so that a crash leaves either the old contents or the new. Data goes to a hidden
 * temporary beside the target, which is flushed and renamed over the target; the folder is then
 * flushed so the rename lasts. DurableWrite stages several files first and commits them together.
 * Each step first asks the installed DurableSeam, which can fail it with an error as if the system
 * call had. TargetOfTemporary recognises leftover temporaries by their names.
 */
#include "platform/DurableFile.h"
#include "platform/DurableSeam.h"
#include "platform/linux/Descriptor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DurableSeam* gSeam = nullptr;

// 0, or the error the seam fails the step with.
int AskSeam(DurableStep step, const std::filesystem::path& first,
            const std::filesystem::path& second = {}) {
    return gSeam ? gSeam->Before(step, first, second) : 0;
}

FileError Done() {
    return {};
}

FileError Fail(int error, const std::filesystem::path& path) {
    return {error, path};
}

// Loops because write may take only part of the bytes, or be interrupted before writing any.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The rename replaces a link itself, so what it leads to lends nothing, not even its mode.
mode_t ModeFor(const std::filesystem::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once; with umask 022 a new
    // file gets 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

constexpr std::size_t kTemporarySuffixChars = 6; // mkstemp's XXXXXX

} // namespace

void SetDurableSeam(DurableSeam* seam) {
    gSeam = seam;
}

namespace durable {

FileError WriteTemporary(const std::filesystem::path& target, std::string_view bytes,
                         std::filesystem::path& temporary) {
    // The temporary sits in the target's folder so the later rename stays within one filesystem;
    // target notes.txt gives .notes.txt.XXXXXX, which mkostemp fills in.
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    Descriptor d(::mkostemp(pattern.data(), O_CLOEXEC));
    if (d.fd < 0)
        return Fail(errno, target.parent_path());
    temporary = pattern;
    int error = AskSeam(DurableStep::Write, temporary);
    if (!error)
        error = WriteAll(d.fd, bytes);
    if (!error && ::fchmod(d.fd, ModeFor(target)) != 0)
        error = errno;
    if (!error)
        error = AskSeam(DurableStep::Flush, temporary);
    if (!error && ::fsync(d.fd) != 0)
        error = errno;
    // A failed close counts as a failed write; any failure removes the temporary, so no partial
    // file is left behind.
    if (::close(d.Release()) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return Fail(error, temporary);
    }
    return Done();
}

FileError WriteNew(const std::filesystem::path& file, std::string_view bytes) {
    // O_EXCL makes this fail if the file exists, and O_NOFOLLOW makes it fail if a link stands at
    // its name.
    Descriptor d(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (d.fd < 0)
        return Fail(errno, file);
    int error = AskSeam(DurableStep::Write, file);
    if (!error)
        error = WriteAll(d.fd, bytes);
    if (::close(d.Release()) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(file.c_str());
        return Fail(error, file);
    }
    return Done();
}

FileError Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (int error = AskSeam(DurableStep::Rename, from, to))
        return Fail(error, to);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail(errno, to);
    return Done();
}

FileError Remove(const std::filesystem::path& file) {
    if (int error = AskSeam(DurableStep::Delete, file))
        return Fail(error, file);
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        return Fail(errno, file);
    return Done();
}

FileError FlushFolder(const std::filesystem::path& folder) {
    // A target with no folder part has an empty parent_path, which here means the current folder.
    const std::filesystem::path path = folder.empty() ? "." : folder;
    Descriptor d(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0)
        return Fail(errno, path);
    if (int error = AskSeam(DurableStep::FolderFlush, path))
        return Fail(error, path);
    if (::fsync(d.fd) != 0)
        return Fail(errno, path);
    return Done();
}

FileError FlushDisk(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO; syncfs then flushes the
    // whole filesystem holding the path, not just this file.
    Descriptor d(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (d.fd < 0)
        return Fail(errno, path);
    if (int error = AskSeam(DurableStep::DiskFlush, path))
        return Fail(error, path);
    if (::syncfs(d.fd) != 0)
        return Fail(errno, path);
    return Done();
}

std::string_view TargetOfTemporary(std::string_view name) {
    // Reverses WriteTemporary's naming: .notes.txt.a1B2c3 has its dot at index 10 and a
    // six-character alphanumeric suffix, giving notes.txt. A name shorter than nine characters, or
    // one not starting with a dot, gives an empty view.
    if (name.size() < 2 + 1 + kTemporarySuffixChars || name.front() != '.')
        return {};
    const std::size_t dot = name.size() - kTemporarySuffixChars - 1;
    if (name[dot] != '.')
        return {};
    const std::string_view suffix = name.substr(dot + 1);
    if (!std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return {};
    return name.substr(1, dot - 1);
}

bool IsTemporaryName(std::string_view name) {
    return !TargetOfTemporary(name).empty();
}

} // namespace durable

DurableWrite::~DurableWrite() {
    Abandon();
}

bool DurableWrite::Stage(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary;
    FileError error = durable::WriteTemporary(target, bytes, temporary);
    if (error.Failed()) {
        if (!error_.Failed())
            error_ = error;
        return false;
    }
    staged_.push_back({temporary, target});
    return true;
}

bool DurableWrite::Commit() {
    std::set<std::filesystem::path> folders;
    for (const Staged& s : staged_) {
        // After the first failure, whether in Stage or in an earlier rename, the remaining
        // temporaries are removed instead of renamed, so targets already replaced stay replaced
        // and the rest keep their old contents.
        if (error_.Failed()) {
            ::unlink(s.Temporary.c_str());
            continue;
        }
        FileError error = durable::Rename(s.Temporary, s.Target);
        if (error.Failed()) {
            error_ = error;
            ::unlink(s.Temporary.c_str());
        } else {
            folders.insert(s.Target.parent_path());
        }
    }
    staged_.clear();
    // Each distinct folder that received a rename is flushed once; a flush failure is recorded
    // only if nothing failed before it.
    for (const auto& folder : folders) {
        FileError error = durable::FlushFolder(folder);
        if (error.Failed() && !error_.Failed())
            error_ = error;
    }
    return !error_.Failed();
}

void DurableWrite::Abandon() {
    for (const Staged& s : staged_)
        ::unlink(s.Temporary.c_str());
    staged_.clear();
}

bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes,
                      FileError* error) {
    DurableWrite write;
    const bool ok = write.Stage(target, bytes) && write.Commit();
    if (!ok && error)
        *error = write.Error();
    return ok;
}
