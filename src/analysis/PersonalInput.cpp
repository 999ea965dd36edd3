/*
 * Turns the typed boxes of the personal information page into stored metric values, and the stored
 * values into what the page shows. Each box goes through LowBytes and then ScanWholeNumber or
 * ScanSingleNumber, which share TakeSign for leading blanks and the sign. ReadPersonalEntries
 * picks the imperial or the metric conversions by the flag its caller passes. The birthday is
 * packed into and unpacked from one decimal integer. The unit label messages depend on language
 * and unit mode, and whether the day target is shown depends on the watch model.
 */
#include "analysis/PersonalInput.h"

#include "app/AppSettings.h"
#include "watch/WatchState.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr int kSimplifiedChinese = 2;
constexpr int kMsgPound = 135;
constexpr int kMsgKg = 139;
constexpr int kMsgCm = 140;
constexpr int kMsgKgSimplifiedChinese = 143;
constexpr int kMsgCmSimplifiedChinese = 144;

// The same six characters that the C isspace treats as blanks in the default locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips blanks and one sign; true for a minus.
bool TakeSign(std::string_view& text) {
    // Blanks are skipped only before the sign, so "- 5" has no digit after the sign and reads as
    // no number.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

} // namespace

std::string LowBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t c : text)
        bytes.push_back(static_cast<char>(c & 0xFF));
    return bytes;
}

std::optional<int> ScanWholeNumber(std::string_view text) {
    const bool negative = TakeSign(text);
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;
    // Kept one beyond the int range, so that any longer run of digits only clamps.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (std::size_t i = 0; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    value = negative ? -value : value;
    // "-2147483648" builds 2147483648, which negates to exactly INT_MIN. "99999999999" stops at
    // 2147483648 and clamps to INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<float> ScanSingleNumber(std::string_view text) {
    const bool negative = TakeSign(text);
    // Requiring a digit or a '.' first keeps from_chars from accepting "inf" or "nan".
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.'))
        return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0.0f;
    const std::errc ec = std::from_chars(first, last, value, std::chars_format::general).ec;
    if (ec == std::errc::result_out_of_range) {
        // Beyond single precision: a magnitude of at least 1 overflowed, a smaller one vanished.
        double wide = 0.0;
        // Reparsed as a double only to learn which side of the range was left: "1e39" gives
        // infinity, "1e-50" gives 0.
        if (std::from_chars(first, last, wide, std::chars_format::general).ec != std::errc())
            return std::nullopt;
        value = std::fabs(wide) >= 1.0 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // The sign stripped by TakeSign is applied last, so "-1e39" gives negative infinity and
    // "-1e-50" gives negative zero.
    return negative ? -value : value;
}

BirthDate BirthDateOf(int birthday) {
    // 19850412 gives year 1985, month 4 and day 12; BirthdayOf packs them back the same way.
    return {birthday / 10000, birthday / 100 % 100, birthday % 100};
}

int BirthdayOf(const BirthDate& date) {
    return date.Year * 10000 + date.Month * 100 + date.Day;
}

PersonalDisplay PersonalDisplayOf(const AppSettings& settings) {
    PersonalDisplay shown;
    shown.Imperial = IsImperial(settings);
    if (shown.Imperial) {
        shown.HeightFeet = HeightFeetInches(settings.Height);
        shown.WeightText = PoundsText(settings.Weight_g);
        shown.StepLength = StepLengthInches(settings.StepSize);
    } else {
        shown.HeightCm = settings.Height;
        shown.WeightText = KilogramsText(settings.Weight_g);
        shown.StepLength = settings.StepSize;
    }
    return shown;
}

PersonalUnitMessages PersonalUnitMessagesFor(int language, bool imperial) {
    if (imperial)
        return {kMsgCm, kMsgPound, kMsgInch};
    if (language == kSimplifiedChinese)
        return {kMsgCmSimplifiedChinese, kMsgKgSimplifiedChinese, kMsgCmSimplifiedChinese};
    return {kMsgCm, kMsgKg, kMsgCm};
}

PersonalValues ReadPersonalEntries(const PersonalEntries& entries, bool imperial,
                                   const PersonalValues& stored) {
    auto whole = [](const std::u16string& text) { return ScanWholeNumber(LowBytes(text)); };
    const float weight = ScanSingleNumber(LowBytes(entries.Weight)).value_or(0.0f);
    PersonalValues values;
    if (imperial) {
        // In imperial mode an empty box reads as 0 inches or feet, not as the stored value, unlike
        // the metric branch below.
        values.Height = HeightCmFromFeetInches(whole(entries.Feet).value_or(0),
                                               whole(entries.Inches).value_or(0));
        values.Weight_g = GramsFromPounds(weight);
        values.StepSize = StepLengthCmFromInches(whole(entries.StepLength).value_or(0));
    } else {
        // An unreadable metric height or step length keeps the stored value, while an unreadable
        // weight always becomes 0.
        values.Height = whole(entries.HeightCm).value_or(stored.Height);
        values.Weight_g = GramsFromKilograms(weight);
        values.StepSize = whole(entries.StepLength).value_or(stored.StepSize);
    }
    return values;
}

int ReadDayTarget(std::u16string_view text) {
    return ScanWholeNumber(LowBytes(text)).value_or(0);
}

bool ShowsDayTarget(const WatchState& watch) {
    // Revision is a single character, compared here with the character '3'.
    return IsModel(watch, "K9F") && watch.Revision != '3';
}
