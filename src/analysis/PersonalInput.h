#pragma once

#include "analysis/Metrics.h"

#include <optional>
#include <string>
#include <string_view>

struct AppSettings;
struct WatchState;

// What the personal information page shows and how it reads back what the user typed. Stored
// values stay metric; the page converts them for imperial display and converts entries back.

// The boxes are read as they always were: each character cut to its low byte, leading blanks
// skipped, then the longest number that fits ("170cm" reads as 170). Empty when no number
// starts the text.
std::string LowBytes(std::u16string_view text);
// A signed decimal integer; beyond the int range it is clamped.
std::optional<int> ScanWholeNumber(std::string_view text);
// A decimal real in single precision; too large for a float gives an infinity, too small 0.
// "inf", "nan" and numbers beyond even double precision count as no number.
std::optional<float> ScanSingleNumber(std::string_view text);

// The birthday is held as year * 10000 + month * 100 + day.
struct BirthDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};
BirthDate BirthDateOf(int birthday);
int BirthdayOf(const BirthDate& date);

// The stored values as the page shows them in the unit mode of `settings`.
struct PersonalDisplay {
    bool Imperial = false;
    int HeightCm = 0;       // metric
    FeetInches HeightFeet;  // imperial
    std::string WeightText; // "%.1f" of kilograms or pounds
    int StepLength = 0;     // centimetres, or inches in imperial mode
};
PersonalDisplay PersonalDisplayOf(const AppSettings& settings);

// Catalog messages of the unit labels. Simplified Chinese has its own metric unit texts.
struct PersonalUnitMessages {
    int HeightCm;   // beside the height in centimetres (metric only)
    int Weight;     // kilograms or pounds
    int StepLength; // centimetres or inches
};
inline constexpr int kMsgFeet = 137;
inline constexpr int kMsgInch = 136;
PersonalUnitMessages PersonalUnitMessagesFor(int language, bool imperial);

// The texts of the page's boxes, as typed.
struct PersonalEntries {
    std::u16string HeightCm;     // metric
    std::u16string Feet, Inches; // imperial
    std::u16string Weight;       // kilograms, or pounds in imperial mode
    std::u16string StepLength;   // centimetres, or inches in imperial mode
};

struct PersonalValues {
    int Height = 0;   // centimetres
    int Weight_g = 0; // grams
    int StepSize = 0; // centimetres
};

// The values Save stores for the entries. A box that holds no number counts as 0, except the
// metric height and step length, which then keep their `stored` value. No range is checked.
PersonalValues ReadPersonalEntries(const PersonalEntries& entries, bool imperial,
                                   const PersonalValues& stored);

// The day target box: 0 when it holds no number.
int ReadDayTarget(std::u16string_view text);

// Only the K9F asks for a day target, and not in its version "3".
bool ShowsDayTarget(const WatchState& watch);
