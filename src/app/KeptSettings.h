#pragma once

#include "app/SettingsFile.h"

#include <string>

struct Context;

// Settings a scan for a watch or its collection changes (the display mode, the last fetch time)
// wait in the context, so that a collection replaces the settings file once: they go into the
// same replacement as the counters, or are stored together when the collection stores nothing.
// A later value of the same key replaces the one kept.
void KeepSetting(Context& ctx, SettingKey key, std::string value);
void DropKeptSetting(Context& ctx, SettingKey key);
bool IsSettingKept(const Context& ctx, SettingKey key);
// The values followed by the kept settings, for a store that replaces the file with both; the
// kept ones are let go (ForgetKeptSettings) once that store has put them in place.
SettingValues WithKeptSettings(const Context& ctx, SettingValues values);
void ForgetKeptSettings(Context& ctx);
// Stores the kept settings in one replacement, only when one of them differs from the file,
// and lets them go. False when the file could not be written (it then stays as it was).
bool StoreKeptSettings(Context& ctx);
