#pragma once

#include "app/AppSettings.h"
#include "app/SelectedDate.h"
#include "app/SettingsFile.h"
#include "app/WorkFolder.h"
#include "platform/Drives.h"
#include "text/MessageCatalog.h"
#include "watch/WatchSettings.h"
#include "watch/WatchState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Clock;
class Host;
class Locale;
class ScsiTransport;

// How the last collection ended, for whoever started it (the command line's exit code). The
// user has been told the details; this is only which kind of failure came first.
enum class CollectionOutcome {
    Collected,          // stored, or nothing to store, or the user answered No
    NotStored,          // the steps could not be stored; nothing was removed from the watch
    DiskNotWritable,    // the watch's disk cannot be written, so nothing was collected
    JournalStuck,       // an earlier change could not be finished, so nothing was collected
    CommandNodeRefused, // the watch's commands could not be sent (no sg node, no permission)
};

// The ports through which the core reaches the system and the user.
struct Ports {
    Clock& clock;
    Locale& locale;
    Drives& drives;
    ScsiTransport& scsi;
    Host& host;
};

// The records the whole program shares, and the ports it reaches the system through. The
// program makes one at start and hands it to everything that needs it.
struct Context {
    Context(WorkFolder folder, Ports ports)
        : work(std::move(folder)), settingsFile(work.SettingsPath()), clock(ports.clock),
          locale(ports.locale), drives(ports.drives), scsi(ports.scsi), host(ports.host) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    WorkFolder work;
    SettingsFile settingsFile;
    Clock& clock;
    Locale& locale;
    Drives& drives;
    ScsiTransport& scsi;
    Host& host;

    AppSettings appSettings;
    MessageCatalog catalog;
    SelectedDate selectedDate;
    WatchState watch;
    WatchSettings watchSettings;

    // Whether a change of the stored steps waits for another program storing steps in the same
    // working folder (the command line) or gives up at once (the window, which must not freeze).
    bool waitForStore = false;
    // On while the factory setup runs: device changes go to it instead of collecting.
    bool factoryMode = false;
    std::function<void()> factoryWatchEvent;
    // Runs the collection of the watch just found; set by whoever collects (the workflow).
    std::function<void()> collectFromWatch;
    CollectionOutcome collectionOutcome = CollectionOutcome::Collected;
    // What the user was told when a watch's command node was refused since the last scan for a
    // watch: a watch not found for that reason is told from no watch at all, and the same
    // words are not repeated for every command.
    std::string commandRefusal;
    // The watches whose collection has run since they arrived, by letter, or by device path for
    // one found through its device only: a watch plugged in once is asked about once, however
    // many rescans follow, and again when it is plugged in anew.
    DriveMask collectedLetters = 0;
    std::string collectedDevice;
    // Settings changed by a scan or a collection, waiting for its one replacement of the
    // settings file (app/KeptSettings.h).
    SettingValues keptSettings;
    // Tick count of the last start of the external tool, which starts at most every 1.5 s.
    std::optional<std::uint32_t> lastToolStartTick;
    // Tick count of the last fetch entry that got past the log's 1.5 s throttle.
    std::optional<std::uint32_t> lastFetchEntryTick;
};

// Keeps the first failure of a collection.
inline void NoteCollectionOutcome(Context& ctx, CollectionOutcome outcome) {
    if (ctx.collectionOutcome == CollectionOutcome::Collected)
        ctx.collectionOutcome = outcome;
}

// The text of a message in the current language.
inline const char16_t* GetMsg(Context& ctx, int index) {
    return ctx.catalog.GetMsg(ctx.appSettings.Language, index);
}

// What the program does with its settings when it starts: the language from the system and
// the settings file, then every other setting. Nothing is written.
void LoadSettingsAtStart(Context& ctx);
