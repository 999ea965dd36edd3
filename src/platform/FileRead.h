#pragma once

#include "platform/DurableFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Reading a file the program does not control (a watch's disk, a scenario, the settings file)
// without being led astray: the open never blocks (a FIFO or a device is refused, not waited
// on), only a regular file is read, and never more than a limit.
struct ReadRules {
    std::size_t LimitBytes = 0;
    // A link the user made to a regular file is fine for the program's own files; a file on a
    // watch's disk is never followed.
    bool FollowLinks = false;
    // Past the limit: read the first LimitBytes (true) or refuse the file as TooLarge (false).
    bool CutAtLimit = false;
};

struct FileRead {
    enum class Status {
        Read,       // Bytes hold the file (or its first LimitBytes)
        Missing,    // no such file
        NotRegular, // a folder, a FIFO, a device, a socket, or a link where none is followed
        TooLarge,   // larger than the limit, nothing read
        Failed,     // the system refused (Error says why)
    };
    Status Result = Status::Failed;
    int Error = 0; // the system's error number when Failed
    std::string Bytes;
    std::uint64_t SizeBytes = 0; // the size of the file when it was opened
    std::int64_t ModifiedNs = 0; // its modification time, nanoseconds since 1970
    bool Ok() const { return Result == Status::Read; }
};

FileRead ReadRegularFile(const std::filesystem::path& path, const ReadRules& rules);

// Why a read gave no bytes, as a file error: the system's error, EFBIG for a file over the
// limit, ENOENT for a missing one, kNotRegularFile for anything that is no regular file.
FileError ErrorOf(const FileRead& read, const std::filesystem::path& path);

// What stands at a path, looked at without opening it and without following a last link.
enum class PathKind { Missing, Regular, Link, Other, Failed };
PathKind KindOfPath(const std::filesystem::path& path);
