#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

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

private:
    struct Staged {
        std::filesystem::path Temporary;
        std::filesystem::path Target;
    };
    std::vector<Staged> staged_;
};

// One file replaced as above; false when it could not be written (the old file stays).
bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes);
