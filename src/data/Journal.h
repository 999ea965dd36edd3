#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The collection's journal: what one change of the stored steps puts in place and which day
// files it removes from a watch. It is written (whole, with a checksum) before the first file is
// put in place, so that a change cut short by a crash is finished at the next start, and a day
// file whose steps are stored is never counted again.

// A file written in full beside its target, to be renamed over it. Paths are relative to the
// working folder.
struct JournalStage {
    std::string Temporary;
    std::string Digest; // of the temporary file's bytes
    std::string Target;
};

// A day file whose steps are stored and which is still to be removed from its watch.
struct JournalDeletion {
    std::string Watch; // the identity of the watch's disk
    std::string Name;  // the day file's name in the disk's root folder
    std::uint64_t SizeBytes = 0;
    std::int64_t ModifiedNs = 0;
    std::string Digest;
    // The copy of the stored bytes in the backup folder (relative to the working folder), so
    // that a day file the watch has added to since is counted for what it added only.
    std::string Backup;
};

struct Journal {
    std::vector<JournalStage> Stages; // empty once every file is in place
    std::vector<JournalDeletion> Deletions;
};

inline constexpr std::string_view kJournalName = "Walkabout2.JNL";

std::string EncodeJournal(const Journal& journal);
// None when the bytes are not a whole journal: a wrong checksum, an unknown line or field.
std::optional<Journal> DecodeJournal(std::string_view bytes);
