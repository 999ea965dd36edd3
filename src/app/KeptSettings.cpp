/*
 * Holds pending setting changes in the context as a list with one entry per section and key, and
 * flushes them in a single replacement of the settings file. KeepSetting updates an entry in
 * place, so the list keeps the order in which keys were first kept.
 */
#include "app/KeptSettings.h"

#include "app/Context.h"

#include <algorithm>

namespace {

bool SameKey(SettingKey a, SettingKey b) {
    return a.Section == b.Section && a.Key == b.Key;
}

} // namespace

void KeepSetting(Context& ctx, SettingKey key, std::string value) {
    for (auto& [kept, keptValue] : ctx.keptSettings)
        if (SameKey(kept, key)) {
            keptValue = std::move(value);
            return;
        }
    ctx.keptSettings.emplace_back(key, std::move(value));
}

void DropKeptSetting(Context& ctx, SettingKey key) {
    std::erase_if(ctx.keptSettings, [&](const auto& kept) { return SameKey(kept.first, key); });
}

bool IsSettingKept(const Context& ctx, SettingKey key) {
    return std::any_of(ctx.keptSettings.begin(), ctx.keptSettings.end(),
                       [&](const auto& kept) { return SameKey(kept.first, key); });
}

SettingValues WithKeptSettings(const Context& ctx, SettingValues values) {
    values.insert(values.end(), ctx.keptSettings.begin(), ctx.keptSettings.end());
    return values;
}

void ForgetKeptSettings(Context& ctx) {
    ctx.keptSettings.clear();
}

bool StoreKeptSettings(Context& ctx) {
    if (ctx.keptSettings.empty())
        return true;
    // The moved-from vector is cleared explicitly, so the context holds nothing kept even when the
    // write below fails; the values are then lost.
    SettingValues kept = std::move(ctx.keptSettings);
    ctx.keptSettings.clear();
    const SettingsValues file(ctx.settingsFile);
    // A key missing from the file, or a file that cannot be read, counts as a difference and leads
    // to a write attempt.
    const bool unchanged = std::all_of(kept.begin(), kept.end(), [&](const auto& k) {
        const auto stored = file.Find(k.first);
        return stored && *stored == k.second;
    });
    // An unreadable file makes WriteTexts fail without touching it, so false comes back and the
    // file stays as it was.
    return unchanged || ctx.settingsFile.WriteTexts(kept);
}
