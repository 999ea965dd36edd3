#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Things that stand where a reader expects a small regular file it does not control. None may
// make it hang, follow a link off the disk, or read without bound.
enum class OddFile { LinkToHostFile, Fifo, LinkToDevZero, Folder, OverTheLimit };

inline constexpr OddFile kOddFiles[] = {OddFile::LinkToHostFile, OddFile::Fifo,
                                        OddFile::LinkToDevZero, OddFile::Folder,
                                        OddFile::OverTheLimit};

// A file of this computer that a link may lead to: private (0600), with lines every reader would
// take if it followed the link.
struct HostFile {
    static constexpr std::string_view kContent = "UStr=HOSTSECRET\r\nSped=1\r\nLANG=fr_FR.UTF-8\r\n"
                                                 "disk host\r\nletter H\r\n";
    explicit HostFile(const std::filesystem::path& path);
    // True while it still holds kContent with mode 0600.
    bool Unchanged() const;
    std::filesystem::path Path;
};

// Puts `kind` at `path`. OverTheLimit is a regular file: `head`, filler to `limitBytes`, then
// `tail` (one more filler byte when it is empty), which only a reader that ignores the limit
// sees.
void MakeOddFile(OddFile kind, const std::filesystem::path& path, const HostFile& host,
                 std::size_t limitBytes, std::string_view head = {}, std::string_view tail = {});

std::string OddFileName(const testing::TestParamInfo<OddFile>& info);

// True when some file under `folder` holds `text`.
bool SomeFileHolds(const std::filesystem::path& folder, std::string_view text);

// Ends the test process when a reader blocks, so a hang fails fast instead of waiting for the
// test runner's time-out.
class HangWatchdog {
public:
    explicit HangWatchdog(unsigned seconds = 20);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;
};
