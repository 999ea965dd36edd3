#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Locale;
struct Context;

// The choices of the options page. Each one reaches the settings file the moment it is made.

// The three switches, held as 0 or 1 in AppSettings and written as "0" or "1".
enum class OptionSwitch { AutoConfirm, FetchingLog, ExtraEXE };
void SetOptionSwitch(Context& ctx, OptionSwitch which, bool on);
bool OptionSwitchOn(const Context& ctx, OptionSwitch which);

// The number a text begins with, scanned the way "%d" does: leading blanks skipped, an optional
// sign, then digits. Nothing when no digit follows; values beyond int are clamped.
std::optional<int> ScanDecimal(std::string_view text);

// The slight-movement filter as typed into its box. A text that begins with a number becomes
// SlightMoving, written only when the file holds another value; any other text changes nothing.
// Characters outside ASCII are never digits.
void StoreSlightMoving(Context& ctx, std::u16string_view typed);

// The longest external tool path (in characters) the settings file gives back whole.
inline constexpr std::size_t kExtraExeFileNameMaxChars = 511;
// Stores the external tool chosen (UTF-8). A path the settings file could not give back as it
// is (longer, with line breaks or blanks at its ends) is refused and nothing is stored: changed
// it would name another program.
bool StoreExtraExeFileName(Context& ctx, std::string_view path);

// For support: the system's and the user's language codes, four lines of "\r\n<label>:\t<code>".
std::string LocaleDiagnostic(Locale& locale);
