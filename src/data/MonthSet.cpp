/*
 * Holds the month arrays of one change in memory, keyed by year, month and kind. Get loads a month
 * the first time it is asked for; Stage encodes months into a StoreCommit and drops them. staged_
 * remembers every key handed over, so Get refuses such a month (EALREADY) rather than loading its
 * old file again.
 */
#include "data/MonthSet.h"

#include "data/StoreCommit.h"

#include <cerrno>

MonthStepArray* MonthSet::Get(int year, int month, MonthKind kind, FileError* why) {
    Key key{year, month, kind};
    auto it = months_.find(key);
    if (it != months_.end())
        return it->second.get();
    // Loading it again would merge into the old file and stage over what is staged already.
    if (staged_.count(key)) {
        if (why)
            *why = {EALREADY, MonthFolder(work_) / MonthFileName(year, month, kind)};
        return nullptr;
    }
    auto cells = std::make_unique<MonthStepArray>();
    // A Missing file still gives an all-zero month, which is kept and can be merged into.
    if (LoadMonth(work_, year, month, kind, *cells, why) == MonthFile::Unreadable)
        return nullptr;
    return months_.emplace(key, std::move(cells)).first->second.get();
}

bool MonthSet::StageOne(const Key& key, const MonthStepArray& cells, StoreCommit& commit) {
    if (commit.Failed())
        return false;
    const std::filesystem::path folder = MonthFolder(work_);
    // The folder is made only before the first month this set stages; later months go into it as
    // it is.
    if (staged_.empty()) {
        std::error_code ec;
        std::filesystem::create_directory(folder, ec);
        // Checks the folder itself rather than ec, so a folder that already exists passes; a plain
        // file of that name fails with ENOTDIR.
        if (!std::filesystem::is_directory(folder))
            return commit.Fail({ec ? ec.value() : ENOTDIR, folder});
    }
    const auto& [year, month, kind] = key;
    // Recorded before staging, so even a month whose stage failed cannot be loaded again.
    staged_.insert(key);
    return commit.Stage(folder / MonthFileName(year, month, kind), EncodeMonth(cells));
}

bool MonthSet::Stage(int year, int month, MonthKind kind, StoreCommit& commit) {
    auto it = months_.find(Key{year, month, kind});
    // A month never fetched has nothing to write; the result still reports an earlier failure of
    // the change.
    if (it == months_.end())
        return !commit.Failed();
    const bool staged = StageOne(it->first, *it->second, commit);
    // Dropped even when staging failed.
    months_.erase(it);
    return staged;
}

bool MonthSet::Stage(StoreCommit& commit) {
    // A failure returns before the loop's erase, so the failing month and every later month stay
    // held.
    for (auto it = months_.begin(); it != months_.end(); it = months_.erase(it))
        if (!StageOne(it->first, *it->second, commit))
            return false;
    return !commit.Failed();
}
