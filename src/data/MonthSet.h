#pragma once

#include "data/MonthStore.h"

#include <map>
#include <memory>
#include <tuple>

class StoreCommit;

// The months one change touches, held in memory until the change stores them all at once.
class MonthSet {
public:
    explicit MonthSet(const WorkFolder& work) : work_(work) {}

    // The month's cells, loaded from its file the first time (all zero without one); null when
    // the file is there but cannot be read, so that nothing is merged into (and saved over) it.
    MonthStepArray* Get(int year, int month, MonthKind kind, FileError* why = nullptr);
    bool Empty() const { return months_.empty(); }
    // Writes every month fetched into the change, one encoded month at a time; false (with the
    // change's error) when one could not be written.
    bool Stage(StoreCommit& commit) const;

private:
    using Key = std::tuple<int, int, MonthKind>;
    const WorkFolder& work_;
    std::map<Key, std::unique_ptr<MonthStepArray>> months_;
};
