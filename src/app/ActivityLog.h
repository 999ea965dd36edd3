#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Context;

// Appends one entry to the activity log (Walkabout2.LOG): when the data was fetched, the career
// totals after the collection, what this collection brought (`collected` steps over
// `collectedMinutes` active minutes) and when the previous entry was. At most one entry in
// 1.5 s. False when nothing was written: too soon after the last entry, or the log could not be
// written; the time of the last fetch in the settings then stays as it was. The program never
// reads the log back; it is for the user and the external tool.
bool AppendFetchEntry(Context& ctx, int collected, int collectedMinutes);

// The same entry in two steps, for a collection that stores the fetch time together with its
// steps in one replacement of the settings file: planned before the store (none when too soon
// after the last entry), written after it. WriteFetchEntry starts the 1.5 s and appends the
// entry; it leaves the settings to the caller and is false when the log could not be written.
struct FetchEntry {
    std::uint32_t Tick = 0;
    std::string Time;     // this fetch, as the entry and the settings give it
    std::string LastTime; // the last fetch time the settings held
};
std::optional<FetchEntry> PlanFetchEntry(Context& ctx);
bool WriteFetchEntry(Context& ctx, const FetchEntry& planned, int collected, int collectedMinutes);

// A catalog text as the log writes it: UTF-8, at most 99 bytes, never cut inside a character.
std::string LogMessageText(const char16_t* text);
