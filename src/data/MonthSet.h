#pragma once

#include "data/MonthStore.h"

#include <map>
#include <memory>
#include <tuple>

// The months one import touches, held in memory until the import stores them all at once:
// every file is written and flushed first, then all are put in place, so that an import either
// stores everything it merged or nothing.
class MonthSet {
public:
    explicit MonthSet(const WorkFolder& work) : work_(work) {}

    // The month's cells, loaded from its file the first time (all zero without one); null when
    // the file is there but cannot be read, so that nothing is merged into (and saved over) it.
    MonthStepArray* Get(int year, int month, MonthKind kind);
    bool Empty() const { return months_.empty(); }
    // Stores every month fetched; true only when all of them are on the disk.
    bool Commit();

private:
    using Key = std::tuple<int, int, MonthKind>;
    const WorkFolder& work_;
    std::map<Key, std::unique_ptr<MonthStepArray>> months_;
};
