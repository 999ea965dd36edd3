#pragma once

#include "data/MonthStore.h"

#include <map>
#include <memory>
#include <set>
#include <tuple>

class StoreCommit;

// The months one change touches, held in memory until the change stores them. A month no later
// part of the change touches can be staged at once and let go, so a backlog of years holds one
// or two months, not all of them.
class MonthSet {
public:
    explicit MonthSet(const WorkFolder& work) : work_(work) {}

    // The month's cells, loaded from its file the first time (all zero without one); null when
    // the file is there but cannot be read, so that nothing is merged into (and saved over) it,
    // or when the month was already staged.
    MonthStepArray* Get(int year, int month, MonthKind kind, FileError* why = nullptr);
    bool Empty() const { return months_.empty() && staged_.empty(); }
    // Writes the month into the change now and lets it go; nothing when it was never fetched.
    // False (with the change's error) when it could not be written.
    bool Stage(int year, int month, MonthKind kind, StoreCommit& commit);
    // Writes every month still held into the change, one encoded month at a time; false (with
    // the change's error) when one could not be written.
    bool Stage(StoreCommit& commit);

private:
    using Key = std::tuple<int, int, MonthKind>;
    bool StageOne(const Key& key, const MonthStepArray& cells, StoreCommit& commit);

    const WorkFolder& work_;
    std::map<Key, std::unique_ptr<MonthStepArray>> months_;
    std::set<Key> staged_;
};
