/*
 * Carries the options page's choices into both the AppSettings held by the Context and the
 * settings file. The three switches share one path: Binding maps a switch to its AppSettings field
 * and its key, so setting and reading go through the same pair. Text typed into the
 * slight-movement box passes through ScanDecimal, and an external tool path is checked by
 * SettingsKeepWhole before anything is stored.
 */
#include "app/UserOptions.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Locale.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Pairs a member pointer into AppSettings with the key that field is stored under, so one switch
// value selects both.
struct SwitchBinding {
    int AppSettings::*Field;
    SettingKey Key;
};

SwitchBinding Binding(OptionSwitch which) {
    switch (which) {
    case OptionSwitch::AutoConfirm:
        return {&AppSettings::AutoConfirm, keys::AutoConfirm};
    case OptionSwitch::FetchingLog:
        return {&AppSettings::FetchingLog, keys::FetchingLog};
    // ExtraEXE breaks out to the return below, which also serves any value outside the listed
    // ones.
    case OptionSwitch::ExtraEXE:
        break;
    }
    return {&AppSettings::ExtraEXE, keys::ExtraEXE};
}

bool IsScanBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is two bytes and counts
// once.
std::size_t CountCharacters(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Whether the settings file gives the path back as it is: it holds 511 characters of a text,
// drops line breaks and trims the blanks around a value.
bool SettingsKeepWhole(std::string_view path) {
    if (CountCharacters(path) > kExtraExeFileNameMaxChars)
        return false;
    // The view is built with length 3 so that the NUL byte is among the characters searched for.
    if (path.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return path.empty() || (!blank(path.front()) && !blank(path.back()));
}

} // namespace

void SetOptionSwitch(Context& ctx, OptionSwitch which, bool on) {
    const SwitchBinding binding = Binding(which);
    ctx.appSettings.*binding.Field = on ? 1 : 0;
    ctx.settingsFile.WriteInt(binding.Key, on ? 1 : 0);
}

bool OptionSwitchOn(const Context& ctx, OptionSwitch which) {
    return ctx.appSettings.*Binding(which).Field != 0;
}

std::optional<int> ScanDecimal(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsScanBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
        return std::nullopt;
    // A negative number may reach 2147483648 before its sign is applied. Clamping at every step
    // keeps value * 10 well inside long long, so "-99999999999" ends as INT_MIN.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = std::min(value * 10 + (text[pos] - '0'), limit);
    return static_cast<int>(negative ? -value : value);
}

void StoreSlightMoving(Context& ctx, std::u16string_view typed) {
    std::string narrow;
    narrow.reserve(typed.size());
    // Only the low byte of a character would turn some letters of other scripts into digits.
    for (char16_t c : typed)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    const std::optional<int> value = ScanDecimal(narrow);
    if (!value)
        return;
    ctx.appSettings.SlightMoving = *value;
    // The file is read first so that a value it already holds is not written again.
    if (ctx.settingsFile.ReadInt(keys::SlightMoving, 0) != *value)
        ctx.settingsFile.WriteInt(keys::SlightMoving, *value);
}

bool StoreExtraExeFileName(Context& ctx, std::string_view path) {
    if (!SettingsKeepWhole(path))
        return false;
    ctx.appSettings.ExtraEXEFileName = std::string(path);
    ctx.settingsFile.WriteText(keys::ExtraEXEFileName, path);
    return true;
}

std::string LocaleDiagnostic(Locale& locale) {
    const std::string system = locale.SystemLanguageCode();
    const std::string user = locale.UserLanguageCode();
    const std::pair<const char*, const std::string*> lines[] = {
        {"System", &system},
        {"User      ", &user},
        {"Local System", &system},
        {"Local User", &user},
    };
    std::string text;
    // Each line begins with its line break, so the text starts with "\r\n" and has none at its
    // end.
    for (const auto& [label, code] : lines)
        text += std::string("\r\n") + label + ":\t" + *code;
    return text;
}
