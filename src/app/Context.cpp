/*
 * Builds the start settings from one read of the settings file, then replaces the context's
 * settings whole, writing nothing.
 */
#include "app/Context.h"

#include "text/LanguageSelection.h"

void LoadSettingsAtStart(Context& ctx) {
    AppSettings loaded;
    const SettingsValues file(ctx.settingsFile); // one read for every key
    loaded.Language = ChooseStartLanguage(ctx.locale, file);
    LoadOptionSettings(loaded, file);
    LoadDataSettings(loaded, file, ctx.clock);
    ctx.appSettings = std::move(loaded);
}
