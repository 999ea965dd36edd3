/*
 * Checks how personal-page text becomes numbers and back. ScanWholeNumber and ScanSingleNumber
 * read a leading number and ignore the rest, after LowBytes cuts UTF-16 text to bytes.
 * PersonalDisplayOf turns stored settings into what the page shows in the current unit mode, and
 * ReadPersonalEntries turns page entries back into stored height, grams and step length. One test
 * feeds the display back through the reader to check that unchanged values show the same. The rest
 * cover birthday packing, unit message numbers and when the day-target box is shown.
 */
#include "analysis/PersonalInput.h"
#include "app/AppSettings.h"
#include "watch/WatchState.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Leading blanks and one sign are allowed, and digits end at the first non-digit, so "5.9" is 5.
// Text without a digit right after the optional sign gives no value. Values beyond int clamp to
// INT_MAX or INT_MIN rather than failing.
TEST(PersonalInputTest, WholeNumbersAreScannedUpToTheFirstCharacterThatDoesNotFit) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"170", 170},
        {"170cm", 170},
        {"  42", 42},
        {"\t-7 ", -7},
        {"+12", 12},
        {"007", 7},
        {"5.9", 5},
        {"", std::nullopt},
        {"cm170", std::nullopt},
        {"-", std::nullopt},
        {"- 5", std::nullopt},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// Scanning stops at the first character that cannot continue a number: a comma, a unit, or an
// exponent with no digits ("1e" is 1). "inf" and "nan" are refused and an underflow gives 0.
// Results are compared with float constants, so "70.1" must give exactly 70.1f.
TEST(PersonalInputTest, RealsAreScannedInSinglePrecision) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"70.1", 70.1f},
        {"143.2", 143.2f},
        {" 65", 65.0f},
        {"65kg", 65.0f},
        {"+1.5", 1.5f},
        {"-2.25", -2.25f},
        {".5", 0.5f},
        {"1e2", 100.0f},
        {"1e", 1.0f},
        {"70,5", 70.0f}, // a decimal comma ends the number
        {"", std::nullopt},
        {"kg", std::nullopt},
        {".", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e-60", 0.0f},
        {"1e400", std::nullopt}, // beyond even double precision
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanSingleNumber(c.text), c.value) << '"' << c.text << '"';
    // 1e39 fits a double but not a float, so it comes back as infinity rather than as no value,
    // unlike 1e400.
    EXPECT_EQ(ScanSingleNumber("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ScanSingleNumber("-1e39"), -std::numeric_limits<float>::infinity());
}

// Only the low byte of each UTF-16 unit is kept, so ASCII text passes unchanged.
TEST(PersonalInputTest, TextIsCutToItsLowBytesBeforeItIsScanned) {
    EXPECT_EQ(LowBytes(u"170cm"), "170cm");
    // Full-width digits are no digits once cut: U+FF11 becomes 0x11.
    EXPECT_FALSE(ScanWholeNumber(LowBytes(u"\uFF11\uFF17\uFF10")).has_value());
}

// The birthday is stored as year × 10000 + month × 100 + day.
TEST(PersonalInputTest, BirthdayRoundTripsThroughItsDate) {
    const BirthDate date = BirthDateOf(19751231);
    EXPECT_EQ(date.Year, 1975);
    EXPECT_EQ(date.Month, 12);
    EXPECT_EQ(date.Day, 31);
    EXPECT_EQ(BirthdayOf(date), 19751231);
    EXPECT_EQ(BirthdayOf({2000, 2, 1}), 20000201);
}

// The three stored values the helper below puts into an otherwise default AppSettings.
struct Stored {
    int height, weightGrams, step;
};

AppSettings Settings(Stored s, int unitMode) {
    AppSettings settings;
    settings.Height = s.height;
    settings.Weight_g = s.weightGrams;
    settings.StepSize = s.step;
    settings.UnitMode = unitMode;
    return settings;
}

// Metric shows centimetres, kilograms with one decimal and step centimetres; imperial shows feet
// and inches, pounds and whole step inches.
TEST(PersonalInputTest, StoredValuesAreShownInTheUnitMode) {
    const PersonalDisplay metric = PersonalDisplayOf(Settings({170, 65000, 70}, 0));
    EXPECT_FALSE(metric.Imperial);
    EXPECT_EQ(metric.HeightCm, 170);
    EXPECT_EQ(metric.WeightText, "65.0");
    EXPECT_EQ(metric.StepLength, 70);

    const PersonalDisplay imperial = PersonalDisplayOf(Settings({170, 65000, 70}, 1));
    EXPECT_TRUE(imperial.Imperial);
    EXPECT_EQ(imperial.HeightFeet.Feet, 5);
    EXPECT_EQ(imperial.HeightFeet.Inches, 7);
    EXPECT_EQ(imperial.WeightText, "143.2");
    EXPECT_EQ(imperial.StepLength, 27);

    EXPECT_FALSE(PersonalDisplayOf(Settings({170, 65000, 70}, 2)).Imperial)
        << "any mode but 1 is metric";
}

// In metric mode, text that is no number keeps the stored height and step but sets weight to 0. No
// range is checked, so -1 kg stores -1000 g. Imperial mode counts text that is no number as 0, so
// "five" feet with 7 in gives 17 cm, and it clamps results beyond int.
TEST(PersonalInputTest, EntriesBecomeStoredValues) {
    const PersonalValues stored{160, 50000, 60};
    struct Case {
        const char* what;
        bool imperial;
        PersonalEntries entries;
        PersonalValues expected;
    } cases[] = {
        {"metric as typed", false, {u"170", {}, {}, u"65.0", u"70"}, {170, 65000, 70}},
        {"single-precision 70.1 kg lies just below 70,100 g",
         false,
         {u"170", {}, {}, u"70.1", u"70"},
         {170, 70099, 70}},
        {"units typed after the numbers",
         false,
         {u"170cm", {}, {}, u"65kg", u"70 cm"},
         {170, 65000, 70}},
        {"metric height and step keep their value, weight becomes 0",
         false,
         {u"tall", {}, {}, u"heavy", u""},
         {160, 0, 60}},
        {"no range is checked", false, {u"0", {}, {}, u"-1", u"-5"}, {0, -1000, -5}},
        {"imperial 5 ft 7 in, 143.2 lb, 27 in",
         true,
         {{}, u"5", u"7", u"143.2", u"27"},
         {170, 65012, 71}},
        {"imperial 5 ft 11 in is 180 cm", true, {{}, u"5", u"11", u"0", u"29"}, {180, 0, 76}},
        {"imperial non-numbers count as 0", true, {{}, u"five", u"7", u"x", u"y"}, {17, 0, 2}},
        {"imperial values too large for int are clamped",
         true,
         {{}, u"99999999999", u"0", u"1e30", u"99999999999"},
         {INT_MAX, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        const PersonalValues v = ReadPersonalEntries(c.entries, c.imperial, stored);
        EXPECT_EQ(v.Height, c.expected.Height) << c.what;
        EXPECT_EQ(v.Weight_g, c.expected.Weight_g) << c.what;
        EXPECT_EQ(v.StepSize, c.expected.StepSize) << c.what;
    }
}

// Widens each byte to one UTF-16 unit, enough for the digits and dots the page shows.
std::u16string FromAscii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Whole inches cannot hold every centimetre (155 cm shows as 5 ft 2 in, which is 157 cm), but
// what the page shows, saved unchanged, must show the same again.
TEST(PersonalInputTest, ShownValuesSavedUnchangedShowTheSame) {
    for (Stored s : {Stored{170, 65000, 70}, Stored{180, 60000, 75}, Stored{155, 48250, 62}}) {
        for (int mode : {0, 1}) {
            const AppSettings settings = Settings(s, mode);
            const PersonalDisplay shown = PersonalDisplayOf(settings);
            PersonalEntries typed;
            typed.HeightCm = FromAscii(std::to_string(shown.HeightCm));
            typed.Feet = FromAscii(std::to_string(shown.HeightFeet.Feet));
            typed.Inches = FromAscii(std::to_string(shown.HeightFeet.Inches));
            typed.Weight = FromAscii(shown.WeightText);
            typed.StepLength = FromAscii(std::to_string(shown.StepLength));
            // Stored values are empty, so a field that failed to read could not fall back to the
            // original numbers and pass by chance.
            const PersonalValues saved = ReadPersonalEntries(typed, mode == 1, {});
            const PersonalDisplay again =
                PersonalDisplayOf(Settings({saved.Height, saved.Weight_g, saved.StepSize}, mode));
            EXPECT_EQ(again.HeightCm, shown.HeightCm);
            EXPECT_EQ(again.HeightFeet.Feet, shown.HeightFeet.Feet);
            EXPECT_EQ(again.HeightFeet.Inches, shown.HeightFeet.Inches);
            EXPECT_EQ(again.WeightText, shown.WeightText) << s.weightGrams << " g, mode " << mode;
            EXPECT_EQ(again.StepLength, shown.StepLength) << s.step << " cm, mode " << mode;
        }
    }
}

// In metric mode, language 2 uses its own message numbers for height, weight and step length; in
// imperial mode, weight and step length use the same numbers in both languages.
TEST(PersonalInputTest, SimplifiedChineseHasItsOwnMetricUnitTexts) {
    const PersonalUnitMessages english = PersonalUnitMessagesFor(0, false);
    EXPECT_EQ(english.HeightCm, 140);
    EXPECT_EQ(english.Weight, 139);
    EXPECT_EQ(english.StepLength, 140);
    const PersonalUnitMessages chinese = PersonalUnitMessagesFor(2, false);
    EXPECT_EQ(chinese.HeightCm, 144);
    EXPECT_EQ(chinese.Weight, 143);
    EXPECT_EQ(chinese.StepLength, 144);
    for (int language : {0, 2}) {
        const PersonalUnitMessages imperial = PersonalUnitMessagesFor(language, true);
        EXPECT_EQ(imperial.Weight, 135) << "Pound";
        EXPECT_EQ(imperial.StepLength, 136) << "Inch";
    }
}

// The box shows only for K9F with a revision other than '3', a zero revision included;
// ReadDayTarget reads an empty box as 0.
TEST(PersonalInputTest, OnlyTheK9FOutsideVersion3AsksForADayTarget) {
    struct Case {
        const char* model;
        char revision;
        bool shown;
    } cases[] = {{"K9F", '1', true},  {"K9F", 0, true},    {"K9F", '3', false},
                 {"RT7", '1', false}, {"K6C", '1', false}, {"", 0, false}};
    for (const Case& c : cases) {
        WatchState watch;
        watch.ModelCode = c.model;
        watch.Revision = c.revision;
        EXPECT_EQ(ShowsDayTarget(watch), c.shown) << c.model << " revision " << c.revision;
    }
    EXPECT_EQ(ReadDayTarget(u"10000"), 10000);
    EXPECT_EQ(ReadDayTarget(u""), 0);
}

} // namespace
