/*
 * Resolves names under a fixed root folder: it creates subfolders, opens files there, and finds a
 * subfolder whose name differs only in letter case.
 */
#include "app/WorkFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

WorkFolder::WorkFolder(std::filesystem::path root) : root_(std::move(root)) {}

bool WorkFolder::CreateWorkFolder(std::string_view name) const {
    std::error_code ec;
    std::filesystem::create_directory(root_ / name, ec);
    // The result of create_directory is not needed. Checking for a directory afterwards accepts
    // one that already existed and rejects a plain file of that name.
    return std::filesystem::is_directory(root_ / name, ec);
}

FilePtr WorkFolder::OpenWorkFile(std::string_view name, bool write) const {
    return FilePtr(std::fopen((root_ / name).c_str(), write ? "wb" : "rb"));
}

std::filesystem::path WorkFolder::FolderIgnoringCase(std::string_view name) const {
    std::error_code ec;
    std::filesystem::path exact = root_ / name;
    if (std::filesystem::is_directory(exact, ec))
        return exact;
    auto same = [&](const std::string& other) {
        return std::equal(other.begin(), other.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    };
    std::filesystem::path found;
    for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Among several matches the smallest path wins, so the answer does not depend on the order
        // in which the directory lists them.
        if (same(entry) && it->is_directory(ec) && (found.empty() || it->path() < found))
            found = it->path();
    }
    return found.empty() ? exact : found;
}

std::filesystem::path CurrentDirectory() {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path() : here;
}
