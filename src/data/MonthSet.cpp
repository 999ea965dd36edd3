#include "data/MonthSet.h"

MonthStepArray* MonthSet::Get(int year, int month, MonthKind kind) {
    Key key{year, month, kind};
    auto it = months_.find(key);
    if (it != months_.end())
        return it->second.get();
    auto cells = std::make_unique<MonthStepArray>();
    if (LoadMonth(work_, year, month, kind, *cells) == MonthFile::Unreadable)
        return nullptr;
    return months_.emplace(key, std::move(cells)).first->second.get();
}

bool MonthSet::Commit() {
    if (months_.empty())
        return true;
    MonthSaveBatch batch(work_);
    for (const auto& [key, cells] : months_)
        batch.Add(std::get<0>(key), std::get<1>(key), std::get<2>(key), *cells);
    return batch.Commit();
}
