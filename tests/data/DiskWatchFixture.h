#pragma once

#include "app/SettingKeys.h"
#include "data/DayImport.h"
#include "data/MonthStore.h"
#include "support/TestWorld.h"
#include "text/Utf.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <utility>

// A disk watch plugged in as drive E: (a folder inside the working folder), with mission A
// running and mission B stopped, and what an import left behind.
struct DiskWatch {
    DiskWatch() {
        std::filesystem::create_directory(watch);
        world.drives.Plug('E', {watch, "", DriveType::Removable});
        ctx.appSettings.MissionA.Status = 1;
    }

    void Put(const std::string& name, std::string_view bytes) { WriteBytes(watch / name, bytes); }
    bool OnWatch(const std::string& name) const { return std::filesystem::exists(watch / name); }
    std::filesystem::path Backup(const std::string& name, int number) const {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%03d", number);
        return world.dir / "Walkabout2" / (name + suffix);
    }
    int Import() { return ImportDayFiles(ctx, 'E', &brought); }

    MonthStepArray Pedo(int year, int month) {
        MonthStepArray cells{};
        LoadMonth(ctx.work, year, month, MonthKind::Pedo, cells);
        return cells;
    }
    static long long Sum(const MonthStepArray& cells) {
        return std::accumulate(cells.begin(), cells.end(), 0LL);
    }
    int Stored(SettingKey key) const { return ctx.settingsFile.ReadInt(key, -1); }
    // The one box a collection showed, or nothing when it showed none or several.
    std::string Told() const {
        const auto& told = world.host.messages;
        return told.size() == 1 ? ToUtf8(told[0]) : std::string();
    }

    TestWorld world;
    Context& ctx = world.ctx;
    std::filesystem::path watch = world.dir / "watch";
    DayImportTotals brought;
};

// A binary day file of `size` bytes with the given counts (high byte first) at the offsets.
inline std::string
BinaryDayFile(std::initializer_list<std::pair<std::size_t, std::uint16_t>> counts,
              std::size_t size = 3072) {
    std::string bytes(size, '\0');
    for (auto [offset, count] : counts) {
        bytes.at(offset) = static_cast<char>(count >> 8);
        bytes.at(offset + 1) = static_cast<char>(count & 0xFF);
    }
    return bytes;
}
