#include "app/Context.h"

#include "text/LanguageSelection.h"

void LoadSettingsAtStart(Context& ctx) {
    AppSettings loaded;
    loaded.Language = ChooseStartLanguage(ctx.locale, ctx.settingsFile);
    LoadOptionSettings(loaded, ctx.settingsFile);
    LoadDataSettings(loaded, ctx.settingsFile, ctx.clock);
    ctx.appSettings = std::move(loaded);
}
