/*
 * Maps paths between the working folder and the journal, reads and writes the journal, and drives
 * one StoreCommit. A commit collects staged files, already written to temporaries, and day files
 * to remove. Run then writes the journal, renames the temporaries over their targets, rewrites the
 * journal without its stages, removes the day files, and rewrites the journal once more with the
 * deletions that stayed. A failure before the journal is renamed into place undoes the staging. A
 * failure after that returns Interrupted and leaves the journal for recovery.
 */
#include "data/StoreCommit.h"

#include "data/Digest.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <set>

namespace {

// Far more than a journal listing every day a watch can hold.
constexpr std::size_t kJournalLimitBytes = 64u << 20;

} // namespace

std::filesystem::path JournalPath(const WorkFolder& work) {
    return work.Root() / kJournalName;
}

std::string RelativeToWork(const WorkFolder& work, const std::filesystem::path& path) {
    return path.lexically_relative(work.Root()).generic_string();
}

std::filesystem::path UnderWork(const WorkFolder& work, std::string_view relative) {
    const std::filesystem::path path(relative);
    // An empty path is the refusal that callers test for: an empty, absolute or ".."-containing
    // path gives it, so "a/../b" is refused even though it stays inside the folder.
    if (relative.empty() || path.is_absolute())
        return {};
    for (const auto& part : path)
        if (part == "..")
            return {};
    return work.Root() / path;
}

std::optional<Journal> ReadJournal(const WorkFolder& work, bool& readable, FileError& error) {
    readable = true;
    error = {};
    const std::filesystem::path path = JournalPath(work);
    FileRead read = ReadRegularFile(path, {kJournalLimitBytes, true, false});
    // A missing journal means no journal, and readable stays true. Any other read failure, an
    // undecodable journal, or one naming a path outside the folder leaves readable false with an
    // error.
    if (read.Result == FileRead::Status::Missing)
        return std::nullopt;
    if (!read.Ok()) {
        error = ErrorOf(read, path);
        readable = false;
        return std::nullopt;
    }
    auto journal = DecodeJournal(read.Bytes);
    if (journal) {
        // The journal names nothing outside the working folder, and day files by name only.
        bool sound = true;
        for (const JournalStage& stage : journal->Stages)
            sound = sound && !UnderWork(work, stage.Temporary).empty() &&
                    !UnderWork(work, stage.Target).empty();
        for (const JournalDeletion& deletion : journal->Deletions)
            sound = sound && !UnderWork(work, deletion.Backup).empty() &&
                    deletion.Name.find('/') == std::string::npos && deletion.Name != "." &&
                    deletion.Name != "..";
        if (!sound)
            journal.reset();
    }
    if (!journal) {
        error = {kDamagedFile, path};
        readable = false;
    }
    return journal;
}

FileError WriteJournal(const WorkFolder& work, const Journal& journal) {
    const std::filesystem::path path = JournalPath(work);
    // A journal listing nothing is removed instead of written, and the folder is flushed so that
    // the removal itself lasts.
    if (journal.Stages.empty() && journal.Deletions.empty()) {
        if (FileError e = durable::Remove(path); e.Failed())
            return e;
        return durable::FlushFolder(work.Root());
    }
    std::filesystem::path temporary;
    if (FileError e = durable::WriteTemporary(path, EncodeJournal(journal), temporary); e.Failed())
        return e;
    if (FileError e = durable::Rename(temporary, path); e.Failed()) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return e;
    }
    return durable::FlushFolder(work.Root());
}

StoreCommit::StoreCommit(const WorkFolder& work, std::vector<JournalDeletion> carried)
    : work_(work), carried_(std::move(carried)) {}

StoreCommit::~StoreCommit() {
    // Once the journal is in place, recovery needs its temporaries, so they are only removed
    // before that point.
    if (!journalInPlace_)
        Abandon();
}

bool StoreCommit::Stage(const std::filesystem::path& target, std::string_view bytes) {
    if (error_.Failed())
        return false;
    // The digest is taken from the bytes before they are written, so the journal records what was
    // meant and recovery can refuse a temporary that differs.
    Staged staged{{}, target, DigestOf(bytes)};
    error_ = durable::WriteTemporary(target, bytes, staged.Temporary);
    if (error_.Failed())
        return false;
    staged_.push_back(std::move(staged));
    return true;
}

bool StoreCommit::Fail(const FileError& error) {
    // Only the first failure is kept.
    if (!error_.Failed())
        error_ = error;
    return false;
}

void StoreCommit::RemoveAfter(WatchDayFile file) {
    // Each disk root is held once, and removalRoot_ stays parallel to removals_, with one index
    // per day file.
    auto root = std::find(roots_.begin(), roots_.end(), file.Root);
    if (root == roots_.end())
        root = roots_.insert(roots_.end(), std::move(file.Root));
    removalRoot_.push_back(static_cast<std::size_t>(root - roots_.begin()));
    removals_.push_back(std::move(file.Entry));
}

StoreOutcome StoreCommit::Abandon() {
    for (const Staged& s : staged_) {
        std::error_code ec;
        std::filesystem::remove(s.Temporary, ec);
    }
    staged_.clear();
    return {StoreResult::NotStored, error_, {}};
}

StoreOutcome StoreCommit::Interrupted(const FileError& error) {
    error_ = error;
    // The temporaries are left in place because the journal names them.
    return {StoreResult::Interrupted, error, {}};
}

StoreOutcome StoreCommit::Run() {
    if (error_.Failed())
        return Abandon();

    // The temporary files' names reach the disk before the journal that names them.
    std::set<std::filesystem::path> folders;
    for (const Staged& s : staged_)
        folders.insert(s.Temporary.parent_path());
    for (const auto& folder : folders) {
        if (FileError e = durable::FlushFolder(folder); e.Failed()) {
            error_ = e;
            return Abandon();
        }
    }

    Journal journal;
    for (const Staged& s : staged_)
        journal.Stages.push_back(
            {RelativeToWork(work_, s.Temporary), s.Digest, RelativeToWork(work_, s.Target)});
    // Carried deletions come first and this change's removals follow them, which lets the removal
    // loop find entry i at first + i.
    journal.Deletions = carried_;
    journal.Deletions.insert(journal.Deletions.end(), std::make_move_iterator(removals_.begin()),
                             std::make_move_iterator(removals_.end()));
    removals_.clear();
    removals_.shrink_to_fit();

    // Until the journal is in place, giving up leaves everything as it was.
    {
        const std::filesystem::path path = JournalPath(work_);
        std::filesystem::path temporary;
        FileError e = durable::WriteTemporary(path, EncodeJournal(journal), temporary);
        if (!e.Failed()) {
            e = durable::Rename(temporary, path);
            if (e.Failed()) {
                std::error_code ec;
                std::filesystem::remove(temporary, ec);
            }
        }
        if (e.Failed()) {
            error_ = e;
            return Abandon();
        }
        // This is set before the flush: once the rename succeeded the journal may be on disk, so
        // from here on nothing is undone.
        journalInPlace_ = true;
        if (FileError flush = durable::FlushFolder(work_.Root()); flush.Failed())
            return Interrupted(flush);
    }

    folders.clear();
    for (const Staged& s : staged_) {
        if (FileError e = durable::Rename(s.Temporary, s.Target); e.Failed())
            return Interrupted(e);
        folders.insert(s.Target.parent_path());
    }
    for (const auto& folder : folders)
        if (FileError e = durable::FlushFolder(folder); e.Failed())
            return Interrupted(e);
    staged_.clear();

    journal.Stages.clear();
    // With its stages cleared, the journal holds only deletions, or it is removed when there are
    // none.
    if (FileError e = WriteJournal(work_, journal); e.Failed())
        return Interrupted(e);
    if (removalRoot_.empty())
        return {};

    // The day files go last; one that stays is kept in the journal and never counted again.
    // Until then the journal's entries after the carried ones are this change's day files.
    StoreOutcome outcome;
    const std::size_t first = carried_.size();
    // Carried deletions are not attempted here and always stay in the journal; failed removals are
    // added after them.
    std::vector<JournalDeletion> remaining = carried_;
    std::vector<std::vector<std::size_t>> removedByDisk(roots_.size());
    for (std::size_t i = 0; i < removalRoot_.size(); ++i) {
        // Example: with 2 carried deletions and 3 removals, removal i = 1 is journal.Deletions[3].
        JournalDeletion& entry = journal.Deletions[first + i];
        FileError e = durable::Remove(roots_[removalRoot_[i]] / entry.Name);
        if (e.Failed()) {
            if (!outcome.Error.Failed())
                outcome.Error = e;
            outcome.NotRemoved.push_back(entry.Name);
            remaining.push_back(std::move(entry));
        } else {
            removedByDisk[removalRoot_[i]].push_back(i);
        }
    }
    // A removal the disk has not been told of yet may be undone by pulling it out. Disks in
    // the order of their paths.
    std::vector<std::size_t> disks(roots_.size());
    for (std::size_t disk = 0; disk < disks.size(); ++disk)
        disks[disk] = disk;
    // Sorting by path gives a fixed order in which the disks are flushed.
    std::sort(disks.begin(), disks.end(),
              [&](std::size_t a, std::size_t b) { return roots_[a] < roots_[b]; });
    for (std::size_t disk : disks) {
        if (removedByDisk[disk].empty())
            continue;
        // A failed flush puts back every removal on that disk, since none of them is known to have
        // reached it.
        if (FileError e = durable::FlushDisk(roots_[disk]); e.Failed()) {
            if (!outcome.Error.Failed())
                outcome.Error = e;
            for (std::size_t i : removedByDisk[disk]) {
                outcome.NotRemoved.push_back(journal.Deletions[first + i].Name);
                remaining.push_back(std::move(journal.Deletions[first + i]));
            }
        }
    }
    journal.Deletions = std::move(remaining);
    // The result stays Stored even when removals or this write failed; Error holds the first such
    // failure.
    if (FileError e = WriteJournal(work_, journal); e.Failed() && !outcome.Error.Failed())
        outcome.Error = e;
    return outcome;
}
