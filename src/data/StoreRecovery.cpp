/*
 * Recovers the stored steps after an interrupted change and finishes deletions on a plugged-in
 * watch. FinishJournal checks every staged temporary against its digest before renaming any, then
 * removes the stages from the journal. RemoveLeftovers deletes temporaries of the program's own
 * files that the journal no longer names. CompletePendingDeletions splits the journal's deletions
 * into those of other watches, those done, those kept, and files the watch has changed. The first
 * two read the journal through ReadJournal and stop when it is unreadable.
 */
#include "data/StoreRecovery.h"

#include "data/CaptureLedger.h"
#include "data/DayFileFormat.h"
#include "data/Digest.h"
#include "data/MonthStore.h"
#include "data/StoreCommit.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <set>

namespace {

// A staged file is at most a settings file; month files and the journal are far smaller.
constexpr std::size_t kStagedLimitBytes = 64u << 20;

// The bytes of a file and whether they have the digest.
bool HasDigest(const std::filesystem::path& path, const std::string& digest, bool followLinks,
               FileRead& read) {
    // The read is returned as well, so the caller can tell a missing file from a damaged one.
    read = ReadRegularFile(path, {kStagedLimitBytes, followLinks, false});
    return read.Ok() && DigestOf(read.Bytes) == digest;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator std::equal is false for different lengths, so no prefix matches.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// "Pedo201710.BIN", "Step201710.BIN" in any letter case.
bool IsMonthFileName(std::string_view name) {
    // The name must be exactly 14 characters: a 4-letter prefix, 6 digits and ".BIN". So
    // "step201710.bin" matches and "Step20171.BIN" does not.
    if (name.size() != 14 || !SameIgnoringCase(name.substr(10), ".BIN"))
        return false;
    if (!SameIgnoringCase(name.substr(0, 4), "Pedo") &&
        !SameIgnoringCase(name.substr(0, 4), "Step"))
        return false;
    return std::all_of(name.begin() + 4, name.begin() + 10,
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool IsExportName(std::string_view name) {
    return name.starts_with("DATA_") && name.ends_with(".csv");
}

} // namespace

RecoveryOutcome FinishJournal(const WorkFolder& work) {
    RecoveryOutcome outcome;
    bool readable = true;
    auto journal = ReadJournal(work, readable, outcome.Error);
    if (!readable) {
        outcome.Blocked = true;
        return outcome;
    }
    // With no stages there is nothing to put in place, and the deletions are left for their watch.
    if (!journal || journal->Stages.empty())
        return outcome;

    struct Move {
        std::filesystem::path From, To;
    };
    std::vector<Move> moves;
    for (const JournalStage& stage : journal->Stages) {
        const std::filesystem::path temporary = UnderWork(work, stage.Temporary);
        const std::filesystem::path target = UnderWork(work, stage.Target);
        FileRead read;
        // The temporary is read without following links and the target with them; only a temporary
        // whose bytes match exactly is moved.
        if (HasDigest(temporary, stage.Digest, false, read)) {
            moves.push_back({temporary, target});
            continue;
        }
        if (read.Result == FileRead::Status::Missing) {
            FileRead done;
            // A missing temporary is acceptable only when the target already holds the digested
            // bytes.
            if (HasDigest(target, stage.Digest, true, done))
                continue; // put in place before the interruption
            outcome.Error = {ENOENT, temporary};
        } else {
            outcome.Error =
                read.Ok() ? FileError{kDamagedFile, temporary} : ErrorOf(read, temporary);
        }
        // Neither the new file nor the old one can be vouched for: touch nothing.
        outcome.Blocked = true;
        // All stages are checked before any rename, so a blocked recovery has moved nothing.
        return outcome;
    }

    std::set<std::filesystem::path> folders;
    for (const Move& move : moves) {
        if (FileError e = durable::Rename(move.From, move.To); e.Failed()) {
            outcome.Blocked = true;
            outcome.Error = e;
            return outcome;
        }
        folders.insert(move.To.parent_path());
    }
    for (const auto& folder : folders) {
        if (FileError e = durable::FlushFolder(folder); e.Failed()) {
            outcome.Blocked = true;
            outcome.Error = e;
            return outcome;
        }
    }
    // Stages are dropped only after every rename and folder flush succeeded; WriteJournal removes
    // the journal if no deletions remain.
    journal->Stages.clear();
    if (FileError e = WriteJournal(work, *journal); e.Failed()) {
        outcome.Blocked = true;
        outcome.Error = e;
        return outcome;
    }
    outcome.Finished = true;
    return outcome;
}

void RemoveLeftovers(const WorkFolder& work) {
    bool readable = true;
    FileError error;
    auto journal = ReadJournal(work, readable, error);
    if (!readable)
        return; // it may name any of them
    std::set<std::filesystem::path> named;
    if (journal)
        for (const JournalStage& stage : journal->Stages)
            named.insert(UnderWork(work, stage.Temporary));

    const std::string settingsName = work.SettingsPath().filename().string();
    struct Folder {
        std::filesystem::path Path;
        bool (*Ours)(std::string_view target, const std::string& settingsName);
    };
    // Each folder is paired with a test of the target name, so only temporaries of the settings
    // file, journal, ledger, month files or exports are candidates.
    const Folder folders[] = {
        {work.Root(),
         [](std::string_view target, const std::string& settings) {
             return target == settings || target == kJournalName || target == kLedgerName;
         }},
        {MonthFolder(work),
         [](std::string_view target, const std::string&) { return IsMonthFileName(target); }},
        {work.FolderIgnoringCase("Report"),
         [](std::string_view target, const std::string&) { return IsExportName(target); }},
    };
    for (const Folder& folder : folders) {
        std::error_code ec;
        // An error opening or stepping through a folder ends only that folder's scan.
        for (std::filesystem::directory_iterator it(folder.Path, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const std::string_view target = durable::TargetOfTemporary(name);
            // Skipped entries are names that are not temporaries, targets of other files,
            // temporaries the journal still needs, and anything that is not a regular file.
            // Removal errors are ignored.
            if (target.empty() || !folder.Ours(target, settingsName) || named.count(it->path()) ||
                KindOfPath(it->path()) != PathKind::Regular)
                continue;
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
        }
    }
}

PendingDeletions CompletePendingDeletions(const WorkFolder& work, const Journal& journal,
                                          const std::filesystem::path& root,
                                          const std::string& watch) {
    PendingDeletions pending;
    std::vector<const JournalDeletion*> removed;
    for (const JournalDeletion& entry : journal.Deletions) {
        if (entry.Watch != watch) {
            pending.Others.push_back(entry);
            continue;
        }
        const std::filesystem::path file = root / entry.Name;
        FileRead read = ReadRegularFile(file, {kTextDayFileLimitBytes, false, false});
        if (read.Result == FileRead::Status::Missing)
            continue; // gone: nothing left to do for it
        // Unchanged means the size, modification time and digest all match what was recorded.
        const bool unchanged = read.Ok() && read.SizeBytes == entry.SizeBytes &&
                               read.ModifiedNs == entry.ModifiedNs &&
                               DigestOf(read.Bytes) == entry.Digest;
        if (!unchanged && read.Ok()) {
            // A changed file is resolved from its backup when the backup still has the recorded
            // digest. That entry then leaves the journal's list and is reported only in Changed.
            FileRead stored = ReadRegularFile(UnderWork(work, entry.Backup),
                                              {kTextDayFileLimitBytes, false, false});
            if (stored.Ok() && DigestOf(stored.Bytes) == entry.Digest) {
                pending.Changed.emplace_back(entry.Name, std::move(stored.Bytes));
                continue;
            }
        }
        // A failed removal sets Error even when one is already set; a file that is neither
        // unchanged nor backed up sets it only if none is set.
        if (unchanged) {
            FileError e = durable::Remove(file);
            if (!e.Failed()) {
                removed.push_back(&entry);
                continue;
            }
            pending.Error = e;
        } else if (!pending.Error.Failed()) {
            // Neither the file that was stored nor a copy of it to tell what is new.
            pending.Error = read.Ok() ? FileError{kDamagedFile, file} : ErrorOf(read, file);
        }
        pending.StillThere.push_back(entry.Name);
        pending.Kept.push_back(entry);
    }
    if (!removed.empty()) {
        // One flush covers every removal on this disk. If it fails, each removal is reported as
        // still there and kept, since it may not have reached the disk.
        if (FileError e = durable::FlushDisk(root); e.Failed()) {
            pending.Error = e;
            for (const JournalDeletion* entry : removed) {
                pending.StillThere.push_back(entry->Name);
                pending.Kept.push_back(*entry);
            }
        } else {
            for (const JournalDeletion* entry : removed)
                pending.Removed.push_back(entry->Name);
        }
    }
    return pending;
}
