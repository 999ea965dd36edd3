#pragma once

#include "platform/Clock.h"
#include "watch/CommandChannel.h"
#include "watch/WatchSettings.h"

#include <array>
#include <cstdint>
#include <span>

struct Context;
struct WatchState;

using SettingsRecord = std::array<std::uint8_t, kSettingsRecordBytes>;

// The record a command-channel watch receives: the pending settings, the PC's clock `now`
// and the personal data. The factory form differs as the factory setup needs it.
SettingsRecord BuildSettingsRecord(const Context& ctx, const LocalTime& now);
SettingsRecord BuildFactoryRecord(const Context& ctx, const LocalTime& now);

// Builds the normal record with the clock now and sends it; the result is not judged.
void SendWatchSettings(Context& ctx, int handle);

enum class FactoryStage { Set, Check, CheckPattern }; // "Stage-1(Set)", "Stage-2(Check)", ...
// Builds and sends the factory record as the model needs it; false when a K8A check failed.
bool SendFactorySettings(Context& ctx, FactoryStage stage);

// Puts back what a take-back replaces (full: after a collection; short: the clock check), so
// that a reply without signature leaves the reset values.
void ResetTakeBackFields(WatchSettings& settings, bool full);

// True when the reply begins with the first `characters` (9 or 10) of "Kinetrack ".
bool HasStatusSignature(std::span<const std::uint8_t> reply, int characters);
// Copies a status reply into the pending settings (full: after a collection; short: the clock
// check) and, for RT7, K9F, K6C and K9C in the full form, the personal data into AppSettings.
void TakeBackStatus(Context& ctx, std::span<const std::uint8_t> reply, bool full);

// The models whose status reply carries the personal data, and that also deliver day totals.
bool SendsPersonalData(const WatchState& watch);
// Height, weight, step length and day target of a status reply into memory (not the settings
// file). A reply shorter than 256 bytes changes nothing.
void TakeBackPersonalData(Context& ctx, std::span<const std::uint8_t> reply);
