#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

// Reasons of the program's own, beside the system's error numbers.
inline constexpr int kNotRegularFile = -1; // a folder, link, FIFO or device where a file belongs
inline constexpr int kDamagedFile = -2;    // there, but not the bytes that were written

// What went wrong with a file-system step: the system's error number (or one of the reasons
// above) and the path it concerned. No error: the step was done.
struct FileError {
    int Error = 0;
    std::filesystem::path Path;
    bool Failed() const { return Error != 0; }
};

// The steps that make changes durable. Each goes through the durable seam (DurableSeam.h), so
// that tests can fail a step or end the process at it.
namespace durable {

// Writes the bytes to a new temporary file beside `target` (".NAME.XXXXXX", the target's
// permissions) and flushes it to the disk; `temporary` receives its path.
FileError WriteTemporary(const std::filesystem::path& target, std::string_view bytes,
                         std::filesystem::path& temporary);
// Creates `file`, which must not exist, with the bytes; not flushed.
FileError WriteNew(const std::filesystem::path& file, std::string_view bytes);
FileError Rename(const std::filesystem::path& from, const std::filesystem::path& to);
// A file that is already gone is no error.
FileError Remove(const std::filesystem::path& file);
FileError FlushFolder(const std::filesystem::path& folder);
// Everything cached for the file system holding `path` (a watch's disk) goes to the disk.
FileError FlushDisk(const std::filesystem::path& path);

// True for a temporary file this program leaves beside a target while replacing it:
// ".NAME.XXXXXX" with six letters or digits.
bool IsTemporaryName(std::string_view name);
// The name of the target a temporary file stands for ("NAME"); empty when it is none.
std::string_view TargetOfTemporary(std::string_view name);

} // namespace durable

// Replaces whole files so that a crash or a full disk never leaves a half-written file:
// each file is written to a temporary file beside it and flushed to the disk (Stage), and
// only when every file of the change is staged are they renamed over their targets (Commit).
// Files staged but not committed are removed when the object goes away.
class DurableWrite {
public:
    DurableWrite() = default;
    DurableWrite(const DurableWrite&) = delete;
    DurableWrite& operator=(const DurableWrite&) = delete;
    ~DurableWrite();

    bool Stage(const std::filesystem::path& target, std::string_view bytes);
    bool Commit();
    void Abandon();
    // The first step that failed.
    const FileError& Error() const { return error_; }

private:
    struct Staged {
        std::filesystem::path Temporary;
        std::filesystem::path Target;
    };
    std::vector<Staged> staged_;
    FileError error_;
};

// One file replaced as above; false when it could not be written (the old file stays).
bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes,
                      FileError* error = nullptr);
