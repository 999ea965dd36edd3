#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    // A fresh folder under `base` (such as /dev/shm, where flushes cost nothing).
    explicit TempFolder(const std::filesystem::path& base);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Runs `action` where `folder` cannot be written to (mode 0555; as root, in a child process that
// has given up root, since root may write anywhere) and returns what it returned.
bool RunWithFolderReadOnly(const std::filesystem::path& folder,
                           const std::function<bool()>& action);
// Runs `action` where file permissions bind (as root: in a child process that has given up root,
// with `folder` open to it for writing) and returns what it returned.
bool RunWithoutRoot(const std::filesystem::path& folder, const std::function<bool()>& action);
