#pragma once

#include "analysis/PersonalInput.h"

#include <optional>
#include <string>

struct Context;

// What Save on the personal information page does with the page's boxes: stores the birthday
// and the values read from the entries, takes the day target from its box when the page shows
// it, sends the personal data to a watch that keeps it, and has every page show the new values.
// False when the settings file could not be written (the user has been told).
bool SavePersonalInformation(Context& ctx, const BirthDate& birthday,
                             const PersonalEntries& entries,
                             const std::optional<std::u16string>& dayTargetText);

// Switches every page to metric (0) or imperial (1) units and stores the choice. The stored
// values stay as they are. False when the choice could not be stored (the user has been told).
bool ChangeUnitMode(Context& ctx, int unitMode);
