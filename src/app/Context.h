#pragma once

#include "app/AppSettings.h"
#include "app/SelectedDate.h"
#include "app/SettingsFile.h"
#include "app/WorkFolder.h"
#include "text/MessageCatalog.h"

class Clock;
class Locale;

// The records the whole program shares, and the ports it reaches the system through. The
// program makes one at start and hands it to everything that needs it.
struct Context {
    Context(WorkFolder folder, Clock& clockPort, Locale& localePort)
        : work(std::move(folder)), settingsFile(work.SettingsPath()), clock(clockPort),
          locale(localePort) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    WorkFolder work;
    SettingsFile settingsFile;
    Clock& clock;
    Locale& locale;

    AppSettings appSettings;
    MessageCatalog catalog;
    SelectedDate selectedDate;
};

// The text of a message in the current language.
inline const char16_t* GetMsg(Context& ctx, int index) {
    return ctx.catalog.GetMsg(ctx.appSettings.Language, index);
}

// What the program does with its settings when it starts: the language from the system and
// the settings file, then every other setting. Nothing is written.
void LoadSettingsAtStart(Context& ctx);
