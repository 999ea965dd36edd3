#pragma once

#include "app/WorkFolder.h"
#include "data/Journal.h"
#include "platform/DurableFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A day file on a watch's disk that a change removes once the steps it brought are stored.
struct WatchDayFile {
    std::filesystem::path Root; // the root folder of the watch's disk
    JournalDeletion Entry;
};

enum class StoreResult {
    Stored,      // every file is in place (day files that could not be removed stay listed)
    NotStored,   // nothing changed; every temporary file is gone
    Interrupted, // the journal is in place: the change is finished at the next recovery
};

struct StoreOutcome {
    StoreResult Result = StoreResult::Stored;
    FileError Error; // the first step that failed
    // Day files whose steps are stored but that are still on their watch: the journal keeps
    // them, so they are never counted again.
    std::vector<std::string> NotRemoved;
};

// One change of the stored steps, durable as a whole: the new files are written and flushed
// beside their targets (Stage), then a journal naming them and the day files to remove is put in
// place, then the files, then the removals. A crash at any point leaves the old state or a
// journal from which recovery reaches the new one.
class StoreCommit {
public:
    // `carried`: deletions of an earlier change still to do, kept in the new journal.
    StoreCommit(const WorkFolder& work, std::vector<JournalDeletion> carried);
    StoreCommit(const StoreCommit&) = delete;
    StoreCommit& operator=(const StoreCommit&) = delete;
    ~StoreCommit();

    // Writes and flushes the new bytes of `target` (a file under the working folder) now, so
    // only one encoded file is held at a time. False once a step has failed.
    bool Stage(const std::filesystem::path& target, std::string_view bytes);
    void RemoveAfter(WatchDayFile file);
    // Records a failure met while preparing the change; Run() then leaves everything as it was.
    bool Fail(const FileError& error);
    bool Failed() const { return error_.Failed(); }
    const FileError& Error() const { return error_; }

    // Never pumps messages or shows anything: nothing may run between its steps.
    StoreOutcome Run();

private:
    struct Staged {
        std::filesystem::path Temporary, Target;
        std::string Digest;
    };

    StoreOutcome Abandon();
    StoreOutcome Interrupted(const FileError& error);
    FileError PutJournal(const Journal& journal);

    const WorkFolder& work_;
    std::vector<JournalDeletion> carried_;
    std::vector<Staged> staged_;
    // The day files to remove, and the disk of each (an index into roots_): a backlog of years
    // is thousands of entries, each held once.
    std::vector<JournalDeletion> removals_;
    std::vector<std::size_t> removalRoot_;
    std::vector<std::filesystem::path> roots_;
    FileError error_;
    bool journalInPlace_ = false;
};

// The journal's place, and the journal there now: none when there is no journal; `readable`
// false when one is there but cannot be read or is damaged.
std::filesystem::path JournalPath(const WorkFolder& work);
std::optional<Journal> ReadJournal(const WorkFolder& work, bool& readable, FileError& error);
// Puts a journal in place durably, or removes it when it lists nothing.
FileError WriteJournal(const WorkFolder& work, const Journal& journal);

// A path under the working folder as the journal names it, and back.
std::string RelativeToWork(const WorkFolder& work, const std::filesystem::path& path);
std::filesystem::path UnderWork(const WorkFolder& work, std::string_view relative);
