#include "data/MonthSet.h"

#include "data/StoreCommit.h"

#include <cerrno>

MonthStepArray* MonthSet::Get(int year, int month, MonthKind kind, FileError* why) {
    Key key{year, month, kind};
    auto it = months_.find(key);
    if (it != months_.end())
        return it->second.get();
    auto cells = std::make_unique<MonthStepArray>();
    if (LoadMonth(work_, year, month, kind, *cells, why) == MonthFile::Unreadable)
        return nullptr;
    return months_.emplace(key, std::move(cells)).first->second.get();
}

bool MonthSet::Stage(StoreCommit& commit) const {
    if (months_.empty())
        return !commit.Failed();
    const std::filesystem::path folder = MonthFolder(work_);
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    if (!std::filesystem::is_directory(folder))
        return commit.Fail({ec ? ec.value() : ENOTDIR, folder});
    for (const auto& [key, cells] : months_) {
        const auto& [year, month, kind] = key;
        if (!commit.Stage(folder / MonthFileName(year, month, kind), EncodeMonth(*cells)))
            return false;
    }
    return true;
}
