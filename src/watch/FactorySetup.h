#pragma once

#include "watch/SettingsRecord.h"

#include <filesystem>
#include <string>

struct Context;

struct FactorySetupResult {
    bool Success = false;
    std::string Failure; // why it failed, when there is more to say than "failed"; else empty
};

// Whether the factory setup can act on the watch now: its device is open and its drive known.
bool FactoryWatchReady(const Context& ctx);

// Prepares the watch just found for the factory: a command-channel watch gets the factory
// record (the stage matters for K8A only); a disk watch gets CLOCK.TXT and USBWATCH.DAT and,
// when `copyFolder` is not empty, that folder copied onto its disk, which is then flushed so
// the watch can be pulled out at once. The watch's device is closed afterwards either way.
FactorySetupResult SetUpFactoryWatch(Context& ctx, FactoryStage stage,
                                     const std::filesystem::path& copyFolder);

// Closes the watch's device without forgetting which watch it is.
void CloseFactoryDevice(Context& ctx);
